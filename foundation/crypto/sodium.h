#ifndef TDW_FOUNDATION_CRYPTO_SODIUM_H_
#define TDW_FOUNDATION_CRYPTO_SODIUM_H_

namespace tdw::Sodium {

// Makes libsodium ready, once per process, without touching the system's random
// source: libsodium aborts when that fails, and verifying needs no randomness.
// Throws Error.
void Initialize();

}  // namespace tdw::Sodium

#endif  // TDW_FOUNDATION_CRYPTO_SODIUM_H_
