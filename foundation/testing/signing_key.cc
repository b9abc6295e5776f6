/*
 * Derives Ed25519 key pairs from fixed seeds with libsodium, so keys and signatures are the same
 * in every run.
 */
#include "foundation/testing/signing_key.h"

#include <sodium.h>

#include "foundation/text/hex.h"

namespace tdw::test {

SigningKey SigningKey::Artifact() {
  return SigningKey(
      "88112ecac7287e53f5f7230416950ad444ce7f7ee9862e2e1adcd454e9d92c9d");
}

SigningKey SigningKey::Manifest() {
  return SigningKey(
      "62d9fa3d68c83f6e63e5eea7cd8b1b9f6ca4d97c9914b78b5e08820d90ac332b");
}

// The seed must decode to 32 bytes, because libsodium reads that many without being told a length.
// The decoded temporary lives until the call ends.
SigningKey::SigningKey(std::string_view seed) {
  crypto_sign_seed_keypair(
      public_key_.data(), secret_key_.data(),
      reinterpret_cast<const unsigned char*>(Hex::Decode(seed).data()));
}

std::string SigningKey::PublicKey() const {
  return Hex::Encode(std::string(public_key_.begin(), public_key_.end()));
}

std::string SigningKey::Sign(std::string_view message) const {
  std::string signature(crypto_sign_BYTES, '\0');
  // The null argument declines the signature length, which is fixed at crypto_sign_BYTES.
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()),
                       nullptr,
                       reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), secret_key_.data());
  return Hex::Encode(signature);
}

}  // namespace tdw::test
