#ifndef TDW_FOUNDATION_TEXT_VERSION_STRING_H_
#define TDW_FOUNDATION_TEXT_VERSION_STRING_H_

#include <optional>
#include <string_view>

namespace tdw::VersionString {

// Whether `text` is two to four '.'-separated decimal components, each from 0
// to 2147483647. A component may have ASCII white space around it, one sign
// ('-' only for zero), leading zeros and NUL characters at its very end.
bool IsValid(std::optional<std::string_view> text);

}  // namespace tdw::VersionString

#endif  // TDW_FOUNDATION_TEXT_VERSION_STRING_H_
