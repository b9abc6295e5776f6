#ifndef TDW_BOOTSTRAP_READY_HANDSHAKE_H_
#define TDW_BOOTSTRAP_READY_HANDSHAKE_H_

#include <chrono>
#include <string>
#include <vector>

#include "bootstrap/child_process.h"

namespace tdw {

// Only tests use other values than these.
struct HandshakeLimits {
  std::chrono::milliseconds confirmation = std::chrono::seconds(45);
  std::chrono::milliseconds poll_interval{100};
};

// The handshake of one launch attempt: the launcher confirms its start by
// writing exactly TDW_BOOT_NONCE into the file TDW_BOOT_READY.
class ReadyHandshake {
 public:
  // Draws a new file name in `launcher_directory` and a new nonce.
  explicit ReadyHandshake(const std::string& launcher_directory);

  // Our environment with those two variables and TDW_BOOT_HOST set.
  std::vector<std::string> LauncherEnvironment(
      const std::string& host_path) const;

  // Whether `launcher` confirms before it exits and before the limit has passed
  // on the wall clock.
  bool WaitForConfirmation(ChildProcess& launcher,
                           const HandshakeLimits& limits) const;

  void DeleteReadyFile() const;

 private:
  bool IsConfirmed() const;

  const std::string ready_path_;
  const std::string nonce_;
};

}  // namespace tdw

#endif  // TDW_BOOTSTRAP_READY_HANDSHAKE_H_
