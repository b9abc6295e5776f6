#ifndef TDW_FOUNDATION_JSON_JSON_TYPE_INFO_H_
#define TDW_FOUNDATION_JSON_JSON_TYPE_INFO_H_

#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/json_reader.h"
#include "foundation/json/json_slots.h"
#include "foundation/json/json_writer.h"
#include "foundation/platform/stream.h"
#include "foundation/text/unicode.h"

namespace tdw {

// A JSON contract's entry for the documents whose root is a T. It tests the
// form of the values (see JsonReader::Read), never their meaning.
template <RecordType T>
class JsonTypeInfo {
 public:
  constexpr explicit JsonTypeInfo(JsonReader::UnknownMembers unknown_members)
      : unknown_members_(unknown_members) {}

  // Absent when the whole document is null. Throws JsonError, also for a
  // byte-order mark.
  std::optional<T> Parse(std::string_view document) const {
    std::optional<T> record;
    JsonReader::Read(document, SlotFor(record), unknown_members_);
    return record;
  }

  // Like Parse over all that `stream` holds, but a byte-order mark is skipped.
  std::optional<T> ParseAsync(InputStream& stream,
                              const CancellationToken& token) const {
    std::string document = stream.ReadToEnd(token);
    if (document.starts_with(Unicode::kUtf8ByteOrderMark)) {
      document.erase(0, Unicode::kUtf8ByteOrderMark.size());
    }
    return Parse(document);
  }

  std::string Write(const T& record) const { return JsonWriter::Write(record); }

 private:
  JsonReader::UnknownMembers unknown_members_;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_JSON_JSON_TYPE_INFO_H_
