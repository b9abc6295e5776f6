#ifndef TDW_FOUNDATION_CRYPTO_UUID_H_
#define TDW_FOUNDATION_CRYPTO_UUID_H_

#include <string>

namespace tdw::Uuid {

// A new random version-4 UUID as 32 lowercase hexadecimal digits.
std::string New();

}  // namespace tdw::Uuid

#endif  // TDW_FOUNDATION_CRYPTO_UUID_H_
