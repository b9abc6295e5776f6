#ifndef TDW_FOUNDATION_JSON_JSON_SLOTS_H_
#define TDW_FOUNDATION_JSON_JSON_SLOTS_H_

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/json/json_names.h"
#include "foundation/json/json_reader.h"
#include "foundation/record/record.h"

namespace tdw {

// TypedSlot<T> reads a JSON value into a record member of type T. Each value
// replaces the target whole, so the last of two equal names wins.
template <typename T>
class TypedSlot;

// `target` must outlive the slot.
template <typename T>
std::unique_ptr<JsonSlot> SlotFor(T& target) {
  return std::make_unique<TypedSlot<T>>(target);
}

// The part of a slot that takes null, and only null, for "absent".
template <typename T>
class NullableSlot : public JsonSlot {
 public:
  explicit NullableSlot(T& target) : target_(target) {}

  bool Store(Scalar value) override {
    target_.reset();
    return std::holds_alternative<std::nullptr_t>(value);
  }

 protected:
  T& target_;
};

template <std::integral T>
class TypedSlot<T> final : public JsonSlot {
 public:
  explicit TypedSlot(T& target) : target_(target) {}

  std::string TypeName() const override {
    return kIsBool ? "Boolean" : "Int" + std::to_string(sizeof(T) * 8);
  }

  bool Store(Scalar value) override {
    const auto* given =
        std::get_if<std::conditional_t<kIsBool, bool, int64_t>>(&value);
    if (given == nullptr || static_cast<T>(*given) != *given) return false;
    target_ = static_cast<T>(*given);
    return true;
  }

 private:
  static constexpr bool kIsBool = std::same_as<T, bool>;

  T& target_;
};

template <>
class TypedSlot<OptionalString> final : public NullableSlot<OptionalString> {
 public:
  using NullableSlot::NullableSlot;

  std::string TypeName() const override { return "String"; }

  bool Store(Scalar value) override {
    auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) return NullableSlot::Store(std::move(value));
    target_ = std::move(*text);
    return true;
  }
};

template <typename T>
class TypedSlot<Array<T>> final : public NullableSlot<Array<T>> {
 public:
  using NullableSlot<Array<T>>::NullableSlot;

  std::string TypeName() const override { return "Array"; }

  bool BeginArray() override { return true; }

  std::unique_ptr<JsonSlot> NextElement() override {
    return SlotFor(elements_.emplace_back());
  }

  void End() override { this->target_ = MakeArray(std::move(elements_)); }

 private:
  std::vector<std::optional<T>> elements_;
};

template <RecordType T>
class TypedSlot<std::optional<T>> final
    : public NullableSlot<std::optional<T>> {
 public:
  using NullableSlot<std::optional<T>>::NullableSlot;

  std::string TypeName() const override { return std::string(T::kTypeName); }

  bool BeginObject() override { return true; }

  std::unique_ptr<JsonSlot> Member(std::string_view name) override {
    std::unique_ptr<JsonSlot> slot;
    auto next_name = JsonNames<T>().begin();
    const auto consider = [&](auto& value) {
      if (*next_name++ == name) slot = SlotFor(value);
    };
    std::apply([&](auto&... values) { (consider(values), ...); }, values_);
    return slot;
  }

  void End() override {
    this->target_ = std::make_from_tuple<T>(std::move(values_));
  }

 private:
  // A member that the document leaves out stays absent, 0 or false.
  typename T::Values values_{};
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_JSON_JSON_SLOTS_H_
