#ifndef TDW_BOOTSTRAP_INSTANCE_LOCK_H_
#define TDW_BOOTSTRAP_INSTANCE_LOCK_H_

#include <optional>
#include <string>

#include "foundation/platform/file.h"

namespace tdw {

// The lock on "instance.lock" that keeps a second bootstrap out of a launcher
// directory. The file is created when missing and never written or deleted.
class InstanceLock {
 public:
  // Acquires the lock.
  explicit InstanceLock(const std::string& launcher_directory);

  // Takes the lock unless it is held already. Throws IoError when another
  // process has it; goes on without it on a file system that cannot lock.
  void Acquire();

  // Harmless when the lock is not held.
  void Release();

 private:
  std::string path_;
  std::optional<File> file_;
};

}  // namespace tdw

#endif  // TDW_BOOTSTRAP_INSTANCE_LOCK_H_
