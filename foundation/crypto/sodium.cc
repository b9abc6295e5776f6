#include "foundation/crypto/sodium.h"

#include <sodium.h>

#include <cstring>

#include "foundation/platform/errors.h"

namespace tdw::Sodium {
namespace {

bool inside_sodium_init = false;

// All that sodium_init draws is the canary of sodium_malloc, which we do not
// use. Any later request gets real randomness, so that none is predictable.
void FillRandom(void* buffer, size_t size) {
  if (inside_sodium_init) {
    std::memset(buffer, 0, size);
  } else {
    randombytes_sysrandom_implementation.buf(buffer, size);
  }
}

bool InitializeWithoutRandomness() {
  // The system's generator seeds itself on first use and needs no stirring.
  static randombytes_implementation generator =
      randombytes_sysrandom_implementation;
  generator.stir = nullptr;
  generator.buf = FillRandom;

  inside_sodium_init = true;
  const bool succeeded =
      randombytes_set_implementation(&generator) == 0 && sodium_init() >= 0;
  inside_sodium_init = false;
  return succeeded;
}

}  // namespace

void Initialize() {
  static const bool is_ready = InitializeWithoutRandomness();
  if (!is_ready) throw Error("libsodium cannot be initialised.");
}

}  // namespace tdw::Sodium
