#include "foundation/platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "foundation/platform/errors.h"
#include "foundation/platform/paths.h"

namespace tdw {
namespace {

struct stat StatusOf(int descriptor, const std::string& path) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) ThrowPlatformError(errno, path);
  return status;
}

}  // namespace

File::File(std::string path, int flags, mode_t mode)
    : path_(std::move(path)),
      descriptor_(TEMP_FAILURE_RETRY(
          open(path_.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode))) {
  if (descriptor_ < 0) ThrowPlatformError(errno, path_);
}

// Delegating makes the destructor close the file when a test below throws.
File::File(std::string path, int flags, Lock lock, mode_t mode)
    : File(std::move(path), flags, mode) {
  if (S_ISDIR(StatusOf(descriptor_, path_).st_mode)) {
    ThrowPlatformError(EISDIR, path_);
  }
  if (lock != Lock::kNone) TakeLock(lock);
}

File File::OpenRead(std::string path) {
  return File(std::move(path), O_RDONLY | O_NOFOLLOW, Lock::kShared);
}

File::~File() {
  if (descriptor_ >= 0) close(descriptor_);
}

void File::TakeLock(Lock lock) {
  const int operation = (lock == Lock::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  if (TEMP_FAILURE_RETRY(flock(descriptor_, operation)) != 0 &&
      errno == EWOULDBLOCK) {
    throw IoError("The process cannot access the file '" +
                  Paths::Absolute(path_) +
                  "' because it is being used by another process.");
  }
}

size_t File::Read(std::span<char> buffer, const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  const ssize_t count =
      TEMP_FAILURE_RETRY(read(descriptor_, buffer.data(), buffer.size()));
  if (count < 0) ThrowPlatformError(errno, path_);
  return count;
}

void File::Write(std::string_view bytes, const CancellationToken& token) {
  while (!bytes.empty()) {
    token.ThrowIfCancellationRequested();
    const ssize_t count =
        TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size()));
    if (count < 0) ThrowPlatformError(errno, path_);
    bytes.remove_prefix(count);
  }
}

int64_t File::Length() const { return StatusOf(descriptor_, path_).st_size; }

void File::Seek(int64_t position) {
  if (lseek(descriptor_, position, SEEK_SET) < 0) {
    ThrowPlatformError(errno, path_);
  }
}

void File::AdviseSequential() {
  posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

void File::FlushToDisk() { Flush(fsync); }

void File::FlushDataToDisk() { Flush(fdatasync); }

void File::Flush(int (*sync)(int)) {
  if (TEMP_FAILURE_RETRY(sync(descriptor_)) != 0 && errno != EROFS &&
      errno != EINVAL && errno != ENOTSUP) {
    throw IoError(PlatformMessage(errno, path_));
  }
}

void File::Close() {
  // Linux has released the descriptor even when close is interrupted.
  if (close(std::exchange(descriptor_, -1)) != 0 && errno != EINTR) {
    throw IoError(PlatformMessage(errno, path_));
  }
}

}  // namespace tdw
