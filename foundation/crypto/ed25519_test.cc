/*
 * Tests signature checking with published vectors and with signatures built for unusual keys and
 * points. The vectors show that good signatures pass and that single-bit changes fail. For the
 * rest, the fixture computes S itself, so the equation can hold even for a key or an R that a rule
 * forbids, and a refusal then points to that rule. Points of small order are made by repeated
 * addition and used alone or added to honest points.
 */
#include "foundation/crypto/ed25519.h"

#include <sodium.h>

#include <string>
#include <vector>

#include "foundation/text/hex.h"
#include "gtest/gtest.h"

namespace tdw::test {
namespace {

// RFC 8032, section 7.1.
constexpr struct {
  // All three are hex text; the first vector has an empty message.
  std::string_view key, message, signature;
} kVectors[] = {
    {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
     "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
    {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
     "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
    {"fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
     "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac"
     "18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a"},
    {"278117fc144c72340f67d0f2316e8386ceffbf2b2428c9c51fef7c597f1d426e",
     "08b8b2b733424243760fe426a4b54908632110a66c2f6591eabd3345e3e4eb98"
     "fa6e264bf09efe12ee50f8f54e9f77b1e355f6c50544e23fb1433ddf73be84d8"
     "79de7c0046dc4996d9e773f4bc9efe5738829adb26c81b37c93a1b270b20329d"
     "658675fc6ea534e0810a4432826bf58c941efb65d57a338bbd2e26640f89ffbc"
     "1a858efcb8550ee3a5e1998bd177e93a7363c344fe6b199ee5d02e82d522c4fe"
     "ba15452f80288a821a579116ec6dad2b3b310da903401aa62100ab5d1a36553e"
     "06203b33890cc9b832f79ef80560ccb9a39ce767967ed628c6ad573cb116dbef"
     "efd75499da96bd68a8a97b928a8bbc103b6621fcde2beca1231d206be6cd9ec7"
     "aff6f6c94fcd7204ed3455c68c83f4a41da4af2b74ef5c53f1d8ac70bdcb7ed1"
     "85ce81bd84359d44254d95629e9855a94a7c1958d1f8ada5d0532ed8a5aa3fb2"
     "d17ba70eb6248e594e1a2297acbbb39d502f1a8c6eb6f1ce22b3de1a1f40cc24"
     "554119a831a9aad6079cad88425de6bde1a9187ebb6092cf67bf2b13fd65f270"
     "88d78b7e883c8759d2c4f5c65adb7553878ad575f9fad878e80a0c9ba63bcbcc"
     "2732e69485bbc9c90bfbd62481d9089beccf80cfe2df16a2cf65bd92dd597b07"
     "07e0917af48bbb75fed413d238f5555a7a569d80c3414a8d0859dc65a46128ba"
     "b27af87a71314f318c782b23ebfe808b82b0ce26401d2e22f04d83d1255dc51a"
     "ddd3b75a2b1ae0784504df543af8969be3ea7082ff7fc9888c144da2af58429e"
     "c96031dbcad3dad9af0dcbaaaf268cb8fcffead94f3c7ca495e056a9b47acdb7"
     "51fb73e666c6c655ade8297297d07ad1ba5e43f1bca32301651339e22904cc8c"
     "42f58c30c04aafdb038dda0847dd988dcda6f3bfd15c4b4c4525004aa06eeff8"
     "ca61783aacec57fb3d1f92b0fe2fd1a85f6724517b65e614ad6808d6f6ee34df"
     "f7310fdc82aebfd904b01e1dc54b2927094b2db68d6f903b68401adebf5a7e08"
     "d78ff4ef5d63653a65040cf9bfd4aca7984a74d37145986780fc0b16ac451649"
     "de6188a7dbdf191f64b5fc5e2ab47b57f7f7276cd419c17a3ca8e1b939ae49e4"
     "88acba6b965610b5480109c8b17b80e1b7b750dfc7598d5d5011fd2dcc5600a3"
     "2ef5b52a1ecc820e308aa342721aac0943bf6686b64b2579376504ccc493d97e"
     "6aed3fb0f9cd71a43dd497f01f17c0e2cb3797aa2a2f256656168e6c496afc5f"
     "b93246f6b1116398a346f1a641f3b041e989f7914f90cc2c7fff357876e506b5"
     "0d334ba77c225bc307ba537152f3f1610e4eafe595f6d9d90d11faa933a15ef1"
     "369546868a7f3a45a96768d40fd9d03412c091c6315cf4fde7cb68606937380d"
     "b2eaaa707b4c4185c32eddcdd306705e4dc1ffc872eeee475a64dfac86aba41c"
     "0618983f8741c5ef68d3a101e8a3b8cac60c905c15fc910840b94c00a0b9d0",
     "0aab4c900501b3e24d7cdf4663326a3a87df5e4843b2cbdb67cbf6e460fec350"
     "aa5371b1508f9f4528ecea23c436d94b5e8fcd4f681e30a6ac00a9704a188a03"},
    {"ec172b93ad5e563bf4932c70e1245034c35467ef2efd4d64ebf819683467e2bf",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
     "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
     "dc2a4459e7369633a52b1bf277839a00201009a3efbf3ecb69bea2186c26b589"
     "09351fc9ac90b3ecfdfbc7c66431e0303dca179c138ac17ad9bef1177331a704"},
};

// Points and scalars are 32-byte strings.
using Bytes = std::string;

// Needs a modifiable string, which is why Compute takes its arguments by value.
unsigned char* Raw(Bytes& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

// The result of a libsodium operation.
template <typename Operation, typename... Arguments>
Bytes Compute(Operation operation, Arguments... arguments) {
  // Fits points and scalars alike, both 32 bytes long. The arguments are copies, so the constants
  // of the fixture stay untouched.
  Bytes result(32, '\0');
  operation(Raw(result), Raw(arguments)...);
  return result;
}

// A little-endian number, used both as a scalar and as the y of a point.
Bytes Small(char value) { return value + Bytes(31, '\0'); }

// p + offset, with p = 2^255 - 19.
Bytes NearP(int offset) {
  // Only the lowest byte carries the offset, which works up to 18, where 0xED becomes 0xFF.
  // Offsets from 0 on encode y = offset a second time, in a form that is not canonical.
  return static_cast<char>(0xED + offset) + Bytes(30, '\xFF') + '\x7F';
}

Bytes WithSignBit(Bytes point) {
  // The top bit of the last byte holds the sign of x.
  point.back() |= '\x80';
  return point;
}

Bytes Add(const Bytes& p, const Bytes& q) {
  return Compute(crypto_core_ed25519_add, p, q);
}

Bytes TimesBase(const Bytes& scalar) {
  // The scalar is used as it is, without the usual clamping, so that [r + k * secret]B equals [r]B
  // + [k * secret]B.
  return Compute(crypto_scalarmult_ed25519_base_noclamp, scalar);
}

// Holds one honest key pair and one fixed r, from which the tests derive their variations.
class Ed25519Test : public testing::Test {
 protected:
  // Signs for any `key` and any `r_point`: S = r + k * secret. It satisfies the
  // cofactored equation whenever the two differ from [secret]B and [r]B only by
  // points of small order, so a refusal comes from another rule.
  Bytes Sign(const Bytes& key, const Bytes& secret, const Bytes& r_point,
             const Bytes& r) const {
    // The hash takes R, the key and the message in this order, the same as the verifier; another
    // order would give a different k.
    Bytes input = r_point + key + message_;
    Bytes digest(crypto_hash_sha512_BYTES, '\0');
    crypto_hash_sha512(Raw(digest), Raw(input), input.size());
    const Bytes k = Compute(crypto_core_ed25519_scalar_reduce, digest);
    return r_point +
           Compute(crypto_core_ed25519_scalar_add, r,
                   Compute(crypto_core_ed25519_scalar_mul, k, secret));
  }

  bool AcceptsKey(const Bytes& key, const Bytes& secret) const {
    // Only the key is unusual here; R is the honest [r]B.
    return Ed25519::Verify(message_, Sign(key, secret, TimesBase(r_), r_), key);
  }

  bool AcceptsR(const Bytes& r_point, const Bytes& r) const {
    // The counterpart for R: the key and its secret are the honest ones.
    return Ed25519::Verify(message_, Sign(key_, secret_, r_point, r), key_);
  }

  // The seven points of small order other than the identity.
  std::vector<Bytes> Torsion() const {
    // Adding a point of order 8 to itself gives its multiples 1 to 7; the eighth would be the
    // identity.
    std::vector<Bytes> points = {order_8_};
    while (points.size() < 7) points.push_back(Add(points.back(), order_8_));
    // Four times the point has order 2, and the only such point has y = -1. This confirms that the
    // constant really has order 8.
    EXPECT_EQ(points[3], NearP(-1));
    return points;
  }

  const Bytes message_ = "message";
  const Bytes zero_ = Small(0);
  const Bytes identity_ = Small(1);
  const Bytes off_curve_ = Small(2);
  const Bytes order_8_ = Hex::Decode(
      "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05");
  // The top byte of 1 keeps the number below 2^249 and so below the group order, which is a little
  // over 2^252.
  const Bytes secret_ = Bytes(31, 's') + '\1';
  const Bytes r_ = Bytes(31, 'r') + '\1';
  // Computed from secret_, which must therefore be declared before it.
  const Bytes key_ = TimesBase(secret_);
};

TEST_F(Ed25519Test, RfcVectorsPassAndFailWithOneBitChanged) {
  for (const auto& vector : kVectors) {
    SCOPED_TRACE(vector.key);
    Bytes message = Hex::Decode(vector.message);
    Bytes signature = Hex::Decode(vector.signature);
    Bytes key = Hex::Decode(vector.key);
    EXPECT_TRUE(Ed25519::Verify(message, signature, key));
    for (Bytes* part : {&message, &signature, &key}) {
      // Flips one bit in each byte, bit 0 in byte 0, bit 1 in byte 1 and so on, and restores it
      // afterwards. For an empty message the loop does nothing.
      for (size_t i = 0; i < part->size(); ++i) {
        (*part)[i] ^= 1 << i % 8;
        EXPECT_FALSE(Ed25519::Verify(message, signature, key)) << i;
        (*part)[i] ^= 1 << i % 8;
      }
    }
  }
}

TEST_F(Ed25519Test, KeyMustBeACanonicalPointOfPrimeOrder) {
  // Shows that the signing helper itself works; otherwise the refusals below would prove nothing.
  ASSERT_TRUE(AcceptsKey(key_, secret_));
  // A zero secret makes S equal to r, which satisfies the equation for a key of small order. The
  // values from p upwards are second encodings of small numbers, and the last two put a sign on x
  // = 0.
  for (const Bytes& key :
       {zero_, identity_, NearP(-1), NearP(0), NearP(1), NearP(3), off_curve_,
        WithSignBit(identity_), WithSignBit(NearP(-1))}) {
    EXPECT_FALSE(AcceptsKey(key, zero_)) << Hex::Encode(key);
  }
  // libsodium without the fix for CVE-2025-69277 fails this for order 2.
  for (const Bytes& torsion : Torsion()) {
    // A point of small order alone.
    EXPECT_FALSE(AcceptsKey(torsion, zero_)) << Hex::Encode(torsion);
    // An honest key plus such a point has mixed order. The equation still holds once multiplied by
    // 8, so only the rule of prime order can refuse it.
    EXPECT_FALSE(AcceptsKey(Add(key_, torsion), secret_))
        << Hex::Encode(torsion);
  }
}

TEST_F(Ed25519Test, SMustBeBelowTheGroupOrder) {
  Bytes order = Hex::Decode(
      "edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
  Bytes signature = Sign(key_, secret_, TimesBase(r_), r_);
  ASSERT_TRUE(Ed25519::Verify(message_, signature, key_));
  // [S + L]B is the same point as [S]B, so the equation still holds and only the bound on S can
  // refuse this. The sum stays below 2^253 and fits in the 32 bytes.
  sodium_add(Raw(signature) + 32, Raw(order), 32);
  EXPECT_FALSE(Ed25519::Verify(message_, signature, key_));
  // S equal to L is the smallest value that must be refused.
  EXPECT_FALSE(Ed25519::Verify(message_, TimesBase(r_) + order, key_));
  // S = 0 is within the range, but with the identity as R the equation fails for an honest key.
  EXPECT_FALSE(Ed25519::Verify(message_, identity_ + zero_, key_));
}

TEST_F(Ed25519Test, RMustBeACanonicalPoint) {
  // Apart from the one off the curve, these encode points of small order, for which r = 0
  // satisfies the equation; what is refused is the encoding.
  for (const Bytes& r_point :
       {NearP(0), NearP(1), off_curve_, WithSignBit(identity_),
        WithSignBit(NearP(-1))}) {
    EXPECT_FALSE(AcceptsR(r_point, zero_)) << Hex::Encode(r_point);
  }
}

TEST_F(Ed25519Test, RMayHaveAnyOrder) {
  // The canonical encoding of the identity is accepted, unlike the same point with a sign bit
  // above.
  EXPECT_TRUE(AcceptsR(identity_, zero_));
  for (const Bytes& torsion : Torsion()) {
    EXPECT_TRUE(AcceptsR(torsion, zero_)) << Hex::Encode(torsion);
    // The difference of the two sides is the added point with its sign reversed. Multiplying by 8
    // removes it, so these pass only with the cofactor in the equation.
    EXPECT_TRUE(AcceptsR(Add(TimesBase(r_), torsion), r_))
        << Hex::Encode(torsion);
  }
}

}  // namespace
}  // namespace tdw::test
