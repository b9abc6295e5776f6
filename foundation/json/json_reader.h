#ifndef TDW_FOUNDATION_JSON_JSON_READER_H_
#define TDW_FOUNDATION_JSON_JSON_READER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tdw {

// Where one value of a document goes. Each operation that a slot does not
// override refuses the value, which makes it a JsonError.
class JsonSlot {
 public:
  // A number with a fraction or an exponent, or beyond 64 signed bits, fits no
  // slot and is never offered to one.
  using Scalar = std::variant<std::nullptr_t, bool, int64_t, std::string>;

  virtual ~JsonSlot() = default;

  // What the slot takes, for messages.
  virtual std::string TypeName() const = 0;

  virtual bool Store(Scalar value) = 0;

  virtual bool BeginObject() { return false; }
  // Null for a name that the object does not have.
  virtual std::unique_ptr<JsonSlot> Member(std::string_view /*name*/) {
    return nullptr;
  }

  virtual bool BeginArray() { return false; }
  virtual std::unique_ptr<JsonSlot> NextElement() { return nullptr; }

  // The object or array is complete.
  virtual void End() {}
};

namespace JsonReader {

enum class UnknownMembers { kRefuse, kSkip };

// Feeds `document` into `root`: one value of strict RFC 8259 in UTF-8, without
// a byte-order mark, nested at most 64 deep. Throws JsonError, which names a
// refused member and its record, or else the JSON path, the line and the byte
// in that line (both counted from 1).
void Read(std::string_view document, std::unique_ptr<JsonSlot> root,
          UnknownMembers unknown_members);

}  // namespace JsonReader
}  // namespace tdw

#endif  // TDW_FOUNDATION_JSON_JSON_READER_H_
