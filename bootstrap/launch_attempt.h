#ifndef TDW_BOOTSTRAP_LAUNCH_ATTEMPT_H_
#define TDW_BOOTSTRAP_LAUNCH_ATTEMPT_H_

#include <optional>
#include <string>
#include <vector>

#include "bootstrap/child_process.h"
#include "bootstrap/instance_lock.h"
#include "bootstrap/ready_handshake.h"
#include "foundation/boot_state.h"
#include "foundation/update_store.h"

namespace tdw {

// What the attempts of one run share.
struct RunContext {
  // Passed on to the launcher unchanged.
  std::vector<std::string> arguments;
  // The bootstrap's own file.
  std::string host_path;
  InstanceLock& lock;
  // Its root is the launcher directory.
  const UpdateStore& store;
  HandshakeLimits limits = {};
};

// One try to run the build that a boot state names, from verifying it to the
// launcher's exit.
class LaunchAttempt {
 public:
  // Returns the run's exit code: the launcher's, or 0 once its request for a
  // restart (exit code 42) has released the lock and started a new bootstrap.
  //
  // An I/O, invalid-data, process-start, JSON or format error kills the
  // launcher's tree and is recorded in "startup-error.txt". An update is then
  // rejected and the result absent; for the built-in build the error is thrown
  // on. Any other error is thrown on with nothing killed, written or rejected.
  static std::optional<int> Run(const RunContext& context,
                                const BootState& state);

 private:
  LaunchAttempt(const RunContext& context, const BootState& state);

  std::optional<int> LaunchOrRollBack();
  int Launch();
  void StartLauncher();

  const RunContext& context_;
  const BootState& state_;
  const ReadyHandshake handshake_;
  std::optional<ChildProcess> launcher_;
};

}  // namespace tdw

#endif  // TDW_BOOTSTRAP_LAUNCH_ATTEMPT_H_
