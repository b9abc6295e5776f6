#include "foundation/crypto/hasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "foundation/platform/errors.h"

namespace tdw {
namespace {

void Require(bool succeeded) {
  if (!succeeded) throw Error("OpenSSL cannot compute a digest.");
}

}  // namespace

std::string Hasher::Sha256(std::string_view bytes) {
  return Hasher(Algorithm::kSha256).Update(bytes).Finish();
}

bool Hasher::DigestsEqual(std::string_view first, std::string_view second) {
  return first.size() == second.size() &&
         CRYPTO_memcmp(first.data(), second.data(), first.size()) == 0;
}

Hasher::Hasher(Algorithm algorithm)
    : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
  // The system's openssl.cnf belongs to another OpenSSL than the one linked in
  // here, and could switch off the provider of these digests.
  Require(OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr));
  Require(context_ != nullptr);
  Require(EVP_DigestInit_ex(
      context_.get(),
      algorithm == Algorithm::kSha256 ? EVP_sha256() : EVP_sha512(), nullptr));
}

Hasher& Hasher::Update(std::string_view bytes) {
  Require(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()));
  return *this;
}

std::string Hasher::Finish() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  Require(EVP_DigestFinal_ex(context_.get(), digest, &size));
  return std::string(reinterpret_cast<const char*>(digest), size);
}

}  // namespace tdw
