/*
 * Decides whether a signature holds by computing the difference between the two sides of the
 * equation and testing whether eight times that point is the identity. Verify first rejects wrong
 * lengths and bad encodings, then passes the hash from Challenge to Residue and the resulting
 * point to HasSmallOrder. All values are 32-byte little-endian blocks. Sodium must be initialised
 * before any of its operations, which Verify does on entry.
 */
#include "foundation/crypto/ed25519.h"

#include <sodium.h>

#include <algorithm>
#include <array>

#include "foundation/crypto/hasher.h"
#include "foundation/crypto/sodium.h"

namespace tdw::Ed25519 {
namespace {

// A point's encoding or a little-endian integer.
constexpr size_t kSize = 32;
using Block = std::array<unsigned char, kSize>;

// p - `amount`, with p = 2^255 - 19.
constexpr Block FieldPrimeLess(unsigned char amount) {
  // Only the lowest byte changes, so `amount` must not exceed 0xED. An amount of 1 gives 0xEC,
  // which is -1 modulo p.
  Block value{};
  value.fill(0xFF);
  value.front() = 0xED - amount;
  value.back() = 0x7F;
  return value;
}

constexpr Block kFieldPrime = FieldPrimeLess(0);
constexpr Block kIdentity = {1};
constexpr Block kPointOfOrderTwo = FieldPrimeLess(1);
constexpr Block kGroupOrder = {0xED, 0xD3, 0xF5, 0x5C, 0x1A, 0x63, 0x12, 0x58,
                               0xD6, 0x9C, 0xF7, 0xA2, 0xDE, 0xF9, 0xDE, 0x14,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};

Block ToBlock(std::string_view bytes) {
  Block block;
  // Always reads 32 bytes; the caller must have checked the length.
  std::copy_n(bytes.begin(), kSize, block.begin());
  return block;
}

bool IsLess(const Block& first, const Block& second) {
  // Compares as little-endian numbers, from the last byte down; the array's own operator would
  // start at the wrong end.
  return sodium_compare(first.data(), second.data(), kSize) < 0;
}

// libsodium's point addition takes y >= p, and a sign for x = 0, as well.
bool IsCanonical(const Block& point) {
  // The top bit of the last byte is the sign of x. x is 0 only for y = 1 and y = -1, where a set
  // sign would be a second encoding of the same point.
  Block y = point;
  y.back() &= 0x7F;
  const bool x_is_negative = y != point;
  const bool x_is_zero = y == kIdentity || y == kPointOfOrderTwo;
  return IsLess(y, kFieldPrime) && !(x_is_negative && x_is_zero);
}

Block Challenge(std::string_view r, std::string_view public_key,
                std::string_view message) {
  const std::string digest = Hasher(Hasher::Algorithm::kSha512)
                                 .Update(r)
                                 .Update(public_key)
                                 .Update(message)
                                 .Finish();
  Block k;
  // Reads all 64 bytes of the digest and reduces them modulo the group order.
  crypto_core_ed25519_scalar_reduce(
      k.data(), reinterpret_cast<const unsigned char*>(digest.data()));
  return k;
}

// [S]B - R - [k]A. False when R is not on the curve.
bool Residue(const Block& s, const Block& r, const Block& k, const Block& a,
             Block& residue) {
  // libsodium reports a product that is the identity as a failure.
  Block sb = kIdentity;
  // Both products start as the identity, the right value for a zero scalar, whose multiplication
  // is skipped. With S below L and a key of prime order, no other scalar gives the identity.
  Block ka = kIdentity;
  return (s == Block{} ||
          crypto_scalarmult_ed25519_base_noclamp(sb.data(), s.data()) == 0) &&
         (k == Block{} || crypto_scalarmult_ed25519_noclamp(ka.data(), k.data(),
                                                            a.data()) == 0) &&
         crypto_core_ed25519_sub(residue.data(), sb.data(), r.data()) == 0 &&
         crypto_core_ed25519_sub(residue.data(), residue.data(), ka.data()) ==
             0;
}

// By doubling, because libsodium refuses to multiply the very points sought.
bool HasSmallOrder(Block point) {
  // Three doublings multiply by 8. A point of order 8 passes through orders 4 and 2 to the
  // identity, whereas one of order L does not get there.
  for (int doubling = 0; doubling < 3; ++doubling) {
    if (crypto_core_ed25519_add(point.data(), point.data(), point.data()) !=
        0) {
      return false;
    }
  }
  return point == kIdentity;
}

}  // namespace

bool Verify(std::string_view message, std::string_view signature,
            std::string_view public_key) {
  Sodium::Initialize();
  // Must come first, since ToBlock relies on these lengths.
  if (public_key.size() != kSize || signature.size() != 2 * kSize) return false;
  const Block a = ToBlock(public_key);
  const Block r = ToBlock(signature);
  const Block s = ToBlock(signature.substr(kSize));
  // Without the bound on S, S + L would be a second valid signature for the same message.
  if (crypto_core_ed25519_is_valid_point(a.data()) != 1 || !IsCanonical(r) ||
      !IsLess(s, kGroupOrder)) {
    return false;
  }
  const Block k = Challenge(signature.substr(0, kSize), public_key, message);
  Block residue;
  return Residue(s, r, k, a, residue) && HasSmallOrder(residue);
}

}  // namespace tdw::Ed25519
