#ifndef TDW_FOUNDATION_TEXT_UNICODE_H_
#define TDW_FOUNDATION_TEXT_UNICODE_H_

#include <cstddef>
#include <string>
#include <string_view>

// Operations on UTF-8 text that do not depend on the locale. Every malformed
// sequence in an argument counts as one U+FFFD.
namespace tdw::Unicode {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::u32string CodePoints(std::string_view text);

// Surrogates and values beyond U+10FFFF become U+FFFD.
std::string ToUtf8(std::u32string_view code_points);

std::u16string ToUtf16(std::string_view text);

// `text` as well-formed UTF-8.
std::string Repair(std::string_view text);

// A character outside the Basic Multilingual Plane counts as two.
size_t Utf16Length(std::string_view text);

// Removes White_Space characters from both ends.
std::string Trim(std::string_view text);

// Whether `text` is empty or made of White_Space characters only.
bool IsBlank(std::string_view text);

// The simple (one to one) upper-case mapping.
std::string ToUpper(std::string_view text);

}  // namespace tdw::Unicode

#endif  // TDW_FOUNDATION_TEXT_UNICODE_H_
