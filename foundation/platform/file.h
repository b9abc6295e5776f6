#ifndef TDW_FOUNDATION_PLATFORM_FILE_H_
#define TDW_FOUNDATION_PLATFORM_FILE_H_

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "foundation/platform/stream.h"

namespace tdw {

// An open file, always close-on-exec. Failures are the platform's errors (see
// ThrowPlatformError) and name the file.
class File final : public InputStream, public OutputStream {
 public:
  // The advisory whole-file lock (flock) held while the file is open.
  enum class Lock { kNone, kShared, kExclusive };

  // Opens `path` with open(2)'s `flags` and creation `mode`. A directory is an
  // AccessRightsError and a conflicting lock an IoError; on a file system that
  // cannot lock, the file is opened without the lock. Never waits for the other
  // end of a FIFO.
  File(std::string path, int flags, Lock lock, mode_t mode = 0666);

  // Opens a path that has been tested for links for reading, with a shared
  // lock. A link that took the file's place since that test is not followed.
  static File OpenRead(std::string path);

  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() override;

  size_t Read(std::span<char> buffer, const CancellationToken& token) override;
  void Write(std::string_view bytes, const CancellationToken& token) override;

  int64_t Length() const;
  void Seek(int64_t position);

  // Hints that the file will be read once, from front to back.
  void AdviseSequential();

  // Puts the content and all metadata on disk. A file that cannot be synced is
  // no error.
  void FlushToDisk();

  // Like FlushToDisk, but of the metadata only what reading the content needs.
  void FlushDataToDisk();

  // Closes the file and, unlike the destructor, reports a failure.
  void Close();

 private:
  File(std::string path, int flags, mode_t mode);

  void TakeLock(Lock lock);
  void Flush(int (*sync)(int));

  std::string path_;
  int descriptor_;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_PLATFORM_FILE_H_
