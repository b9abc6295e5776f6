#include "foundation/crypto/uuid.h"

#include <unistd.h>

#include <cerrno>

#include "foundation/platform/errors.h"
#include "foundation/text/hex.h"

namespace tdw::Uuid {

std::string New() {
  char bytes[16];
  if (getentropy(bytes, sizeof bytes) != 0) {
    throw Error(PlatformMessage(errno, "getentropy"));
  }
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // Version.
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // Variant.
  return Hex::Encode({bytes, sizeof bytes});
}

}  // namespace tdw::Uuid
