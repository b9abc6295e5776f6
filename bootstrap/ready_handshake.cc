#include "bootstrap/ready_handshake.h"

#include <fcntl.h>

#include "foundation/crypto/uuid.h"
#include "foundation/platform/environment.h"
#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/platform/paths.h"
#include "foundation/text/text_encoding.h"

namespace tdw {

ReadyHandshake::ReadyHandshake(const std::string& launcher_directory)
    : ready_path_(Paths::Combine(launcher_directory, "ready-" + Uuid::New())),
      nonce_(Uuid::New()) {}

std::vector<std::string> ReadyHandshake::LauncherEnvironment(
    const std::string& host_path) const {
  std::vector<std::string> variables = Environment::Variables();
  const auto set = [&](const std::string& name, const std::string& value) {
    const std::string prefix = name + '=';
    std::erase_if(variables, [&](const std::string& variable) {
      return variable.starts_with(prefix);
    });
    variables.push_back(prefix + value);
  };
  set("TDW_BOOT_READY", ready_path_);
  set("TDW_BOOT_NONCE", nonce_);
  set("TDW_BOOT_HOST", host_path);
  return variables;
}

bool ReadyHandshake::WaitForConfirmation(ChildProcess& launcher,
                                         const HandshakeLimits& limits) const {
  using Clock = std::chrono::system_clock;
  const Clock::time_point deadline = Clock::now() + limits.confirmation;
  while (true) {
    // Decided before the file is read: a launcher that confirms and exits
    // between the two steps must not be taken for one that failed.
    const bool last_look = launcher.HasExited() || Clock::now() >= deadline;
    if (IsConfirmed()) return true;
    if (last_look) return false;
    launcher.WaitForExit(limits.poll_interval);
  }
}

void ReadyHandshake::DeleteReadyFile() const {
  FileSystem::DeleteFile(ready_path_);
}

bool ReadyHandshake::IsConfirmed() const {
  if (!FileSystem::FileKnownToExist(ready_path_)) return false;
  // Without a lock, which could collide with the launcher's while it writes.
  File file(ready_path_, O_RDONLY, File::Lock::kNone);
  return TextEncoding::Decode(file.ReadToEnd()) == nonce_;
}

}  // namespace tdw
