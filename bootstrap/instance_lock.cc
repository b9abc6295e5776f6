/*
 * Ties the lock to the lifetime of an open File: Acquire creates one only if none is held, and
 * Release destroys it.
 */
#include "bootstrap/instance_lock.h"

#include <fcntl.h>

#include "foundation/platform/paths.h"

namespace tdw {

InstanceLock::InstanceLock(const std::string& launcher_directory)
    : path_(Paths::Combine(launcher_directory, "instance.lock")) {
  Acquire();
}

void InstanceLock::Acquire() {
  if (!file_) file_.emplace(path_, O_RDWR | O_CREAT, File::Lock::kExclusive);
}

void InstanceLock::Release() { file_.reset(); }

}  // namespace tdw
