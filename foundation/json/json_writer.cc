#include "foundation/json/json_writer.h"

#include <cstdio>
#include <string_view>

#include "foundation/text/unicode.h"

namespace tdw {

void JsonWriter::Append(const std::string& text) {
  static constexpr std::u16string_view kShortEscapes = u"\b\t\n\f\r\\";
  static constexpr std::string_view kShortEscapeLetters = "btnfr\\";
  static constexpr std::u16string_view kEscapedPunctuation = u"\"&'+<>`";

  output_ += '"';
  for (const char16_t unit : Unicode::ToUtf16(text)) {
    if (const size_t i = kShortEscapes.find(unit); i != std::string::npos) {
      output_ += {'\\', kShortEscapeLetters[i]};
    } else if (unit >= u' ' && unit <= u'~' &&
               kEscapedPunctuation.find(unit) == std::string::npos) {
      output_ += static_cast<char>(unit);
    } else {
      char escape[sizeof "\\uFFFF"];
      std::snprintf(escape, sizeof escape, "\\u%04X", unsigned{unit});
      output_ += escape;
    }
  }
  output_ += '"';
}

}  // namespace tdw
