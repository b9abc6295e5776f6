#ifndef TDW_FOUNDATION_TEXT_BASE64_H_
#define TDW_FOUNDATION_TEXT_BASE64_H_

#include <string>
#include <string_view>

namespace tdw::Base64 {

// Decodes padded text in RFC 4648's standard alphabet. Spaces, tabs and line
// ends may stand anywhere and the unused bits of the last group are ignored;
// anything else is a FormatError. By hand, because libsodium refuses those
// bits and OpenSSL takes white space and '=' in other places.
std::string Decode(std::string_view text);

}  // namespace tdw::Base64

#endif  // TDW_FOUNDATION_TEXT_BASE64_H_
