#ifndef TDW_FOUNDATION_CRYPTO_ED25519_H_
#define TDW_FOUNDATION_CRYPTO_ED25519_H_

#include <string_view>

namespace tdw::Ed25519 {

// Whether `signature` (R and S, 64 bytes) is a pure Ed25519 signature of
// `message` under `public_key` (32 bytes), by these rules:
//  - the key is a canonically encoded point of the prime order L;
//  - R is a canonically encoded point of any order, and S < L;
//  - the cofactored equation of RFC 8032 holds: [8]([S]B - R - [k]A) = 0.
// Composed from libsodium's group operations, because its verifier and
// OpenSSL's use the equation without the cofactor.
bool Verify(std::string_view message, std::string_view signature,
            std::string_view public_key);

}  // namespace tdw::Ed25519

#endif  // TDW_FOUNDATION_CRYPTO_ED25519_H_
