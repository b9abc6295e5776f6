#ifndef TDW_FOUNDATION_JSON_JSON_WRITER_H_
#define TDW_FOUNDATION_JSON_JSON_WRITER_H_

#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "foundation/json/json_names.h"
#include "foundation/record/record.h"

namespace tdw {

// Writes records byte for byte as the launcher does: compact, every member in
// declaration order, absent ones as null, nothing but ASCII. By hand, because
// no library escapes the same set of characters.
class JsonWriter {
 public:
  static std::string Write(const RecordType auto& record) {
    JsonWriter writer;
    writer.Append(record);
    return std::move(writer.output_);
  }

 private:
  void Append(const std::string& text);
  void Append(bool value) { output_ += value ? "true" : "false"; }
  void Append(std::signed_integral auto value) {
    output_ += std::to_string(value);
  }

  template <typename T>
  void Append(const std::optional<T>& value) {
    value ? Append(*value) : AppendNull();
  }

  template <typename T>
  void Append(const Array<T>& array) {
    if (!array) return AppendNull();
    output_ += '[';
    for (const std::optional<T>& element : *array) {
      if (&element != array->data()) output_ += ',';
      Append(element);
    }
    output_ += ']';
  }

  template <RecordType T>
  void Append(const T& record) {
    record.ForEachMember([this](size_t index, const auto& member) {
      output_ += index == 0 ? "{\"" : ",\"";
      output_ += JsonNames<T>()[index];
      output_ += "\":";
      this->Append(member);
    });
    output_ += '}';
  }

  void AppendNull() { output_ += "null"; }

  std::string output_;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_JSON_JSON_WRITER_H_
