#ifndef TDW_FOUNDATION_TESTING_SIGNING_KEY_H_
#define TDW_FOUNDATION_TESTING_SIGNING_KEY_H_

#include <array>
#include <string>
#include <string_view>

namespace tdw::test {

// An Ed25519 key pair. Keys and signatures are lowercase hexadecimal text.
class SigningKey {
 public:
  // The private halves of the development keys, the defaults of
  // TDW_ARTIFACT_KEY and TDW_MANIFEST_KEY. They are public knowledge, so no
  // release may trust them.
  static SigningKey Artifact();
  static SigningKey Manifest();

  std::string PublicKey() const;
  std::string Sign(std::string_view message) const;

 private:
  explicit SigningKey(std::string_view seed);

  std::array<unsigned char, 32> public_key_;
  std::array<unsigned char, 64> secret_key_;
};

}  // namespace tdw::test

#endif  // TDW_FOUNDATION_TESTING_SIGNING_KEY_H_
