#ifndef TDW_FOUNDATION_TEXT_TEXT_ENCODING_H_
#define TDW_FOUNDATION_TEXT_TEXT_ENCODING_H_

#include <string>
#include <string_view>

namespace tdw::TextEncoding {

// The content of a text file as UTF-8. A byte-order mark selects UTF-8, UTF-16
// or UTF-32 and is dropped; without one the bytes are UTF-8. Malformed
// sequences become U+FFFD.
std::string Decode(std::string_view bytes);

// UTF-8 `text` in the character set that the first non-blank one of LC_ALL,
// LC_MESSAGES and LANG names after its '.', with '?' for a character that the
// set lacks. UTF-8 when no set, or an unknown one, is named.
std::string EncodeForLocale(std::string_view text);

}  // namespace tdw::TextEncoding

#endif  // TDW_FOUNDATION_TEXT_TEXT_ENCODING_H_
