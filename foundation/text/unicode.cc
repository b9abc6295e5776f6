/*
 * Implements the UTF-8 operations on top of ICU by going through code points. CodePoints is the
 * common way in and replaces malformed input, so the functions built on it work on valid
 * characters. ToUtf8 is the way back and guards against invalid values itself, since its callers
 * may pass any.
 */
#include "foundation/text/unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace tdw::Unicode {
namespace {

bool IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(c); }

}  // namespace

std::u32string CodePoints(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int64_t length = std::ssize(text);
  std::u32string code_points;
  code_points.reserve(text.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c;
    // Moves `i` past the sequence it read, malformed or not, so the loop ends.
    U8_NEXT_OR_FFFD(bytes, i, length, c);
    code_points += static_cast<char32_t>(c);
  }
  return code_points;
}

std::string ToUtf8(std::u32string_view code_points) {
  std::string text(code_points.size() * U8_MAX_LENGTH, '\0');
  size_t length = 0;
  for (char32_t c : code_points) {
    // U8_APPEND_UNSAFE checks neither the value nor the room. This line supplies the first, and
    // U8_MAX_LENGTH bytes per character the second.
    if (c > UCHAR_MAX_VALUE || U_IS_SURROGATE(c)) c = kReplacementCharacter;
    U8_APPEND_UNSAFE(text, length, c);
  }
  return text.substr(0, length);
}

std::u16string ToUtf16(std::string_view text) {
  // No character has more UTF-16 units than UTF-8 bytes.
  std::u16string units(text.size(), u'\0');
  size_t length = 0;
  // CodePoints yields no surrogates, so each value is fit for the unchecked macro. U+1F600 takes
  // four bytes in `text` and two units here.
  for (const char32_t c : CodePoints(text)) U16_APPEND_UNSAFE(units, length, c);
  units.resize(length);
  return units;
}

std::string Repair(std::string_view text) { return ToUtf8(CodePoints(text)); }

size_t Utf16Length(std::string_view text) { return ToUtf16(text).size(); }

std::string Trim(std::string_view text) {
  const std::u32string code_points = CodePoints(text);
  // A view into `code_points`, which must therefore outlive it.
  std::u32string_view rest = code_points;
  while (!rest.empty() && IsWhiteSpace(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && IsWhiteSpace(rest.back())) rest.remove_suffix(1);
  return ToUtf8(rest);
}

bool IsBlank(std::string_view text) {
  // A malformed sequence becomes U+FFFD, which is not white space, so damaged text is not blank.
  return std::ranges::all_of(CodePoints(text), IsWhiteSpace);
}

std::string ToUpper(std::string_view text) {
  std::u32string code_points = CodePoints(text);
  // One character stays one character: 'ß' has no simple upper-case form and is kept, not turned
  // into "SS".
  for (char32_t& c : code_points) c = u_toupper(c);
  return ToUtf8(code_points);
}

}  // namespace tdw::Unicode
