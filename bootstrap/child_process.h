#ifndef TDW_BOOTSTRAP_CHILD_PROCESS_H_
#define TDW_BOOTSTRAP_CHILD_PROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tdw {

// A started program. Destroying the handle neither stops it nor waits for it.
class ChildProcess {
 public:
  struct StartInfo {
    // An absolute path; also the first element of the argument vector.
    std::string program;
    std::vector<std::string> arguments = {};
    // The whole environment, as "NAME=value".
    std::vector<std::string> environment;
    // Absent: our own.
    std::optional<std::string> working_directory = {};
  };

  // Starts the program without a shell. It gets the descriptors that we
  // inherited, since an argument or a variable may name one; whatever we open
  // ourselves must be close-on-exec. Throws ProcessStartError.
  explicit ChildProcess(const StartInfo& info);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t id() const { return id_; }

  bool HasExited();

  // Returns after `limit`, or as soon as the program has exited.
  void WaitForExit(std::chrono::milliseconds limit) const;

  // The exit status, or 128 plus the number of the signal that ended it.
  int WaitForExit();

  // Unless the program has exited, kills it with its descendants (see
  // ProcessTree::Kill) and waits for it.
  void KillTree();

 private:
  void Reap(int wait_options);

  pid_t id_;
  // Becomes readable on exit; negative on a kernel without pidfd_open.
  int exit_descriptor_;
  std::optional<int> exit_code_;
};

}  // namespace tdw

#endif  // TDW_BOOTSTRAP_CHILD_PROCESS_H_
