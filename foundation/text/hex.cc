/*
 * Converts between bytes and hexadecimal text through libsodium, with the result sized beforehand
 * from the input's length.
 */
#include "foundation/text/hex.h"

#include <sodium.h>

#include "foundation/platform/errors.h"

namespace tdw::Hex {

std::string Encode(std::string_view bytes) {
  std::string text(bytes.size() * 2, '\0');
  if (!bytes.empty()) {
    // libsodium also writes a terminating NUL and insists on room for it; the extra byte is the
    // string's own terminator.
    sodium_bin2hex(text.data(), text.size() + 1,
                   reinterpret_cast<const unsigned char*>(bytes.data()),
                   bytes.size());
  }
  return text;
}

std::string Decode(std::string_view text) {
  std::string bytes(text.size() / 2, '\0');
  // Without an ignore list no separator is skipped, and without `hex_end` a digit left over or a
  // foreign character is a failure, so "abc" is refused although `bytes` has room for one byte.
  if (!text.empty() &&
      sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()),
                     bytes.size(), text.data(), text.size(), /*ignore=*/nullptr,
                     /*bin_len=*/nullptr, /*hex_end=*/nullptr) != 0) {
    throw FormatError("The input is not valid hexadecimal text.");
  }
  return bytes;
}

}  // namespace tdw::Hex
