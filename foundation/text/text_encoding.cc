/*
 * Converts text files to UTF-8 and UTF-8 to the character set of the locale. Decode looks for a
 * byte-order mark and hands wide text to DecodeWide and the rest to Unicode::Repair.
 * EncodeForLocale asks LocaleCharset for a name and sends one character at a time through iconv,
 * falling back to repaired UTF-8 when there is no usable set.
 */
#include "foundation/text/text_encoding.h"

#include <iconv.h>
#include <unicode/utf16.h>

#include <cstdint>
#include <memory>

#include "foundation/platform/environment.h"
#include "foundation/text/unicode.h"

namespace tdw::TextEncoding {
namespace {

using namespace std::string_view_literals;

struct WideEncoding {
  std::string_view mark;  // As long as one code unit.
  bool big_endian;
};

// UTF-32 first: its little-endian mark begins with that of UTF-16.
constexpr WideEncoding kWideEncodings[] = {{"\xFF\xFE\0\0"sv, false},
                                           {"\0\0\xFE\xFF"sv, true},
                                           {"\xFF\xFE"sv, false},
                                           {"\xFE\xFF"sv, true}};

// By hand, because iconv's UTF-16 and UTF-32 are modules that a player's system
// may lack, and stop at a malformed sequence instead of replacing it.
std::string DecodeWide(std::string_view bytes, const WideEncoding& encoding) {
  // The mark's length doubles as the unit's width: 2 for UTF-16 and 4 for UTF-32.
  const size_t width = encoding.mark.size();
  std::u32string text;
  for (; bytes.size() >= width; bytes.remove_prefix(width)) {
    char32_t unit = 0;
    for (size_t i = 0; i < width; ++i) {
      // Takes the most significant byte first in either order: 4F 04 in little-endian is read as
      // 04, then 4F, giving U+044F. The unsigned type keeps bytes from 0x80 up from being
      // sign-extended into `unit`.
      const uint8_t byte = bytes[encoding.big_endian ? i : width - 1 - i];
      unit = unit << 8 | byte;
    }
    // A trail surrogate merges with the lead just before it: D83D and DE00 become U+1F600. The
    // merged value is no lead, so a second trail stays alone. Unpaired surrogates, and those in
    // UTF-32, remain in `text` until ToUtf8 replaces them.
    if (width == 2 && U16_IS_TRAIL(unit) && !text.empty() &&
        U16_IS_LEAD(text.back())) {
      text.back() = U16_GET_SUPPLEMENTARY(text.back(), unit);
    } else {
      text += unit;
    }
  }
  // Bytes too few for a whole unit count as one malformed sequence.
  if (!bytes.empty()) text += Unicode::kReplacementCharacter;
  return Unicode::ToUtf8(text);
}

// Empty when the locale names none.
std::string LocaleCharset() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string locale = Environment::Variable(name).value_or("");
    if (Unicode::IsBlank(locale)) continue;
    const size_t dot = locale.find('.');
    // The first variable that is not blank decides, even without a character set: "C" in LC_ALL
    // hides whatever LANG names.
    if (dot == std::string::npos) break;
    const std::string rest = locale.substr(dot + 1);
    // Drops a modifier, so "ru_RU.CP1251@x" gives "CP1251"; without '@' the whole rest is taken.
    return rest.substr(0, rest.find('@'));
  }
  return "";
}

// False when the target character set lacks the character.
bool AppendConverted(iconv_t converter, char32_t character,
                     std::string& output) {
  std::string input = Unicode::ToUtf8({&character, 1});
  char buffer[32];
  char* in = input.data();
  char* out = buffer;
  size_t in_left = input.size();
  size_t out_left = sizeof buffer;
  iconv(converter, &in, &in_left, &out, &out_left);
  output.append(buffer, out);
  // iconv leaves a character that it cannot convert unread, so the input left over tells success
  // from failure.
  return in_left == 0;
}

}  // namespace

std::string Decode(std::string_view bytes) {
  for (const WideEncoding& encoding : kWideEncodings) {
    if (bytes.starts_with(encoding.mark)) {
      return DecodeWide(bytes.substr(encoding.mark.size()), encoding);
    }
  }
  if (bytes.starts_with(Unicode::kUtf8ByteOrderMark)) {
    bytes.remove_prefix(Unicode::kUtf8ByteOrderMark.size());
  }
  return Unicode::Repair(bytes);
}

std::string EncodeForLocale(std::string_view text) {
  const std::string charset = LocaleCharset();
  if (Unicode::IsBlank(charset)) return Unicode::Repair(text);
  const iconv_t converter = iconv_open(charset.c_str(), "UTF-8");
  // Has to precede `closer`, because the failure value is not a descriptor that iconv_close may be
  // given.
  if (converter == reinterpret_cast<iconv_t>(-1)) return Unicode::Repair(text);
  const std::unique_ptr<void, int (*)(iconv_t)> closer(converter, iconv_close);

  std::string encoded;
  for (const char32_t character : Unicode::CodePoints(text)) {
    // One character per call, so that a failure concerns exactly that character and the loop can
    // go on after the '?'.
    if (!AppendConverted(converter, character, encoded)) {
      AppendConverted(converter, U'?', encoded);
    }
  }
  return encoded;
}

}  // namespace tdw::TextEncoding
