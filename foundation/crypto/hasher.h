#ifndef TDW_FOUNDATION_CRYPTO_HASHER_H_
#define TDW_FOUNDATION_CRYPTO_HASHER_H_

#include <openssl/types.h>

#include <memory>
#include <string>
#include <string_view>

namespace tdw {

// Computes one SHA-2 digest. Digests are raw bytes, not text.
class Hasher {
 public:
  enum class Algorithm { kSha256, kSha512 };

  static std::string Sha256(std::string_view bytes);

  // Takes the same time wherever the two differ.
  static bool DigestsEqual(std::string_view first, std::string_view second);

  explicit Hasher(Algorithm algorithm);

  Hasher& Update(std::string_view bytes);

  // The digest of all updates. Ends the hasher's use.
  std::string Finish();

 private:
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_CRYPTO_HASHER_H_
