/*
 * Turns Base64 text into bytes in one pass, collecting six bits per digit and checking the padding
 * once the text has ended.
 */
#include "foundation/text/base64.h"

#include <cstdint>

#include "foundation/platform/errors.h"

namespace tdw::Base64 {

std::string Decode(std::string_view text) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  static constexpr char kMalformed[] = "The input is not valid Base64 text.";

  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  size_t digits = 0;
  size_t padding = 0;
  uint32_t bits = 0;
  int bit_count = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    // The view leaves out the literal's terminating NUL, so a NUL in the input is not found
    // either.
    const size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos || padding > 0) {
      throw FormatError(kMalformed);
    }
    ++digits;
    // Older bits may run off the top, since just the lowest `bit_count` bits are still wanted. For
    // "Zm8=", 25 and 38 give 1638, and 1638 >> 4 is 'f'; 60 then makes ten bits, and the cast
    // keeps the low byte, 'o'.
    bits = bits << 6 | value;
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      bytes += static_cast<char>(bits >> bit_count);
    }
  }
  // A lone digit in the last group would need three '=' to fill it, so the limit of two refuses
  // "Z===".
  if (padding > 2 || (digits + padding) % 4 != 0) throw FormatError(kMalformed);
  return bytes;
}

}  // namespace tdw::Base64
