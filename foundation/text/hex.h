#ifndef TDW_FOUNDATION_TEXT_HEX_H_
#define TDW_FOUNDATION_TEXT_HEX_H_

#include <string>
#include <string_view>

namespace tdw::Hex {

// Two lowercase digits per byte.
std::string Encode(std::string_view bytes);

// Takes pairs of digits in either case and nothing else; throws FormatError.
std::string Decode(std::string_view text);

}  // namespace tdw::Hex

#endif  // TDW_FOUNDATION_TEXT_HEX_H_
