#ifndef TDW_FOUNDATION_RECORD_RECORD_H_
#define TDW_FOUNDATION_RECORD_RECORD_H_

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace tdw {

using OptionalString = std::optional<std::string>;

// An array member of a record. Null is absent, and so may each element be. It
// compares and hashes by identity.
template <typename T>
using Array = std::shared_ptr<const std::vector<std::optional<T>>>;

template <typename T>
Array<T> MakeArray(std::vector<std::optional<T>> elements) {
  return std::make_shared<const std::vector<std::optional<T>>>(
      std::move(elements));
}

template <typename T>
concept RecordType = requires {
  typename T::Values;
  T::kTypeName;
  T::kMemberNames;
};

// The base of the immutable value types. `Self` gives its `kTypeName`, its
// `kMemberNames` and an accessor per member, in the order of `Members`; text
// form, equality, hash and the JSON form all follow from that one description.
template <typename Self, typename... Members>
class Record {
 public:
  using Values = std::tuple<Members...>;

  explicit Record(Members... members) : values_(std::move(members)...) {}

  // Calls visit(index, member) for every member in declaration order.
  template <typename Visitor>
  void ForEachMember(Visitor visit) const {
    static_assert(std::size(Self::kMemberNames) == sizeof...(Members));
    std::apply(
        [&](const Members&... members) {
          size_t index = 0;
          (visit(index++, members), ...);
        },
        values_);
  }

  // "Type { First = value, Second = value }". An absent member shows as
  // nothing, an array as the name of its type.
  std::string ToString() const {
    std::string text(Self::kTypeName);
    ForEachMember([&](size_t index, const auto& member) {
      text.append(index == 0 ? " { " : ", ")
          .append(Self::kMemberNames[index])
          .append(" = ")
          .append(Text(member));
    });
    return text + " }";
  }

  size_t Hash() const {
    size_t hash = std::hash<std::string_view>()(Self::kTypeName);
    ForEachMember([&]<typename T>(size_t, const T& member) {
      hash = hash * 31 + (member == T() ? 0 : std::hash<T>()(member));
    });
    return hash;
  }

  friend bool operator==(const Record&, const Record&) = default;

 protected:
  template <size_t kIndex>
  const auto& Get() const {
    return std::get<kIndex>(values_);
  }

 private:
  static std::string Text(const std::string& value) { return value; }
  static std::string Text(bool value) { return value ? "True" : "False"; }
  static std::string Text(std::signed_integral auto value) {
    return std::to_string(value);
  }
  static std::string Text(const RecordType auto& value) {
    return value.ToString();
  }
  template <typename T>
  static std::string Text(const std::optional<T>& value) {
    return value ? Text(*value) : "";
  }
  static std::string Text(const Array<std::string>& value) {
    return value ? "String[]" : "";
  }
  template <RecordType T>
  static std::string Text(const Array<T>& value) {
    return value ? std::string(T::kTypeName) + "[]" : "";
  }

  Values values_;
};

}  // namespace tdw

template <tdw::RecordType T>
struct std::hash<T> {
  size_t operator()(const T& record) const { return record.Hash(); }
};

#endif  // TDW_FOUNDATION_RECORD_RECORD_H_
