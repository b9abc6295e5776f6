#include "foundation/platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "foundation/platform/errors.h"
#include "foundation/platform/paths.h"

namespace tdw::FileSystem {
namespace {

constexpr mode_t kNothing = 0;

// The S_IFMT bits of what is at `path`, or kNothing. Absent, with errno set,
// when the path cannot be examined.
std::optional<mode_t> TryTypeOf(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) == 0) return status.st_mode & S_IFMT;
  if (MeansNothingThere(errno)) return kNothing;
  return std::nullopt;
}

mode_t TypeOf(const std::string& path) {
  const std::optional<mode_t> type = TryTypeOf(path);
  if (!type) ThrowPlatformError(errno, path);
  return *type;
}

bool IsFile(mode_t type) { return type != kNothing && type != S_IFDIR; }

// 0 when a directory is at `path` afterwards, otherwise mkdir's errno. Throws
// when something is there that cannot be examined.
int EnsureDirectory(const std::string& path, mode_t mode) {
  if (mkdir(path.c_str(), mode) == 0) return 0;
  const int error = errno;
  // EEXIST is no failure yet, so there the failure to look is the one to tell.
  const bool is_directory =
      error == EEXIST ? DirectoryExists(path) : TryTypeOf(path) == S_IFDIR;
  return is_directory ? 0 : error;
}

// 0 or an errno.
int RenameWithoutReplacing(const char* source, const char* destination) {
  if (renameat2(AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) ==
      0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // NFS and some FUSE file systems lack the flag.
  struct stat status;
  if (lstat(destination, &status) == 0) return EEXIST;
  if (!MeansNothingThere(errno)) return errno;
  return rename(source, destination) == 0 ? 0 : errno;
}

}  // namespace

bool FileExists(const std::string& path) { return IsFile(TypeOf(path)); }

bool RegularFileExists(const std::string& path) {
  return TypeOf(path) == S_IFREG;
}

bool DirectoryExists(const std::string& path) {
  return TypeOf(path) == S_IFDIR;
}

bool FileKnownToExist(const std::string& path) {
  return IsFile(TryTypeOf(path).value_or(kNothing));
}

int64_t FileSize(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    ThrowPlatformError(MeansNothingThere(errno) ? ENOENT : errno, path);
  }
  if (S_ISDIR(status.st_mode)) ThrowPlatformError(ENOENT, path);
  return status.st_size;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(path, error), end;
       !error && entry != end; entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  if (error) ThrowPlatformError(error.value(), path);
  return names;
}

void CreateDirectories(const std::string& path, mode_t mode) {
  int error = EnsureDirectory(path, mode);
  if (error == ENOENT) {
    CreateDirectories(Paths::Parent(path).value());
    error = EnsureDirectory(path, mode);
  }
  if (error != 0) ThrowPlatformError(error, path);
}

void SetMode(const std::string& path, mode_t mode) {
  if (chmod(path.c_str(), mode) != 0) ThrowPlatformError(errno, path);
}

void MoveDirectory(const std::string& source, const std::string& destination) {
  const int error = RenameWithoutReplacing(source.c_str(), destination.c_str());
  if (error != 0) throw IoError(PlatformMessage(error, destination));
}

void DeleteFile(const std::string& path) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return;
  // A read-only file system answers EROFS before it looks the name up.
  const int error = errno;
  if (error == EROFS && TryTypeOf(path) == kNothing) return;
  ThrowPlatformError(error, path);
}

void DeleteTree(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  if (error) ThrowPlatformError(error.value(), path);
}

}  // namespace tdw::FileSystem
