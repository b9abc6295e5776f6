#include "foundation/platform/errors.h"

#include <cerrno>
#include <system_error>

namespace tdw {

bool MeansNothingThere(int error_number) {
  return error_number == ENOENT || error_number == ENOTDIR;
}

std::string PlatformMessage(int error_number, const std::string& path) {
  return std::generic_category().message(error_number) + ": '" + path + "'";
}

void ThrowPlatformError(int error_number, const std::string& path) {
  const std::string message = PlatformMessage(error_number, path);
  switch (error_number) {
    case ENOENT:
      throw FileNotFoundError(message);
    case ENOTDIR:
      throw DirectoryNotFoundError(message);
    case ENAMETOOLONG:
      throw PathTooLongError(message);
    case EACCES:
    case EPERM:
    case EISDIR:
      throw AccessRightsError(message);
    default:
      throw IoError(message);
  }
}

}  // namespace tdw
