/*
 * Starts a program with posix_spawn and keeps two handles on it: the process id, for killing and
 * reaping, and a pidfd that poll can wait on. The exit status is collected in Reap alone and
 * cached in exit_code_; HasExited and the untimed WaitForExit are its non-blocking and blocking
 * forms, while the timed wait reaps nothing.
 */
#include "bootstrap/child_process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "bootstrap/process_tree.h"
#include "foundation/platform/errors.h"

namespace tdw {
namespace {

// The pointers borrow from `strings`, which must outlive their use and stay unmodified.
std::vector<char*> NullTerminated(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& text : strings) {
    pointers.push_back(const_cast<char*>(text.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

pid_t Spawn(const ChildProcess::StartInfo& info) {
  std::vector<char*> arguments = NullTerminated(info.arguments);
  arguments.insert(arguments.begin(), const_cast<char*>(info.program.c_str()));
  const std::vector<char*> environment = NullTerminated(info.environment);

  // If whoever started us ignores SIGCHLD, so do we, and the kernel would then
  // throw the child's exit code away.
  std::signal(SIGCHLD, SIG_DFL);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int error = 0;
  if (info.working_directory) {
    error = posix_spawn_file_actions_addchdir_np(
        &actions, info.working_directory->c_str());
  }
  pid_t id = 0;
  if (error == 0) {
    error = posix_spawn(&id, info.program.c_str(), &actions, nullptr,
                        arguments.data(), environment.data());
  }
  posix_spawn_file_actions_destroy(&actions);

  // The spawn functions return the error number instead of setting errno.
  if (error != 0) throw ProcessStartError(PlatformMessage(error, info.program));
  // To kill and waitpid such an identifier would mean a whole process group.
  if (id <= 0) throw IoError("Не удалось запустить интерфейс.");
  return id;
}

}  // namespace

ChildProcess::ChildProcess(const StartInfo& info)
    : id_(Spawn(info)), exit_descriptor_(syscall(SYS_pidfd_open, id_, 0)) {}

ChildProcess::~ChildProcess() {
  if (exit_descriptor_ >= 0) close(exit_descriptor_);
}

bool ChildProcess::HasExited() {
  Reap(WNOHANG);
  return exit_code_.has_value();
}

void ChildProcess::WaitForExit(std::chrono::milliseconds limit) const {
  // poll ignores a negative descriptor, which leaves a plain delay.
  pollfd exit{exit_descriptor_, POLLIN, 0};
  poll(&exit, 1, limit.count());
}

int ChildProcess::WaitForExit() {
  Reap(0);
  return exit_code_.value();
}

void ChildProcess::KillTree() {
  // A reaped id may already belong to another process, so it must not be signalled.
  if (HasExited()) return;
  ProcessTree::Kill(id_);
  WaitForExit();
}

void ChildProcess::Reap(int wait_options) {
  // The kernel hands out the status once; a second waitpid would fail with ECHILD.
  if (exit_code_) return;
  int status = 0;
  const pid_t reaped = TEMP_FAILURE_RETRY(waitpid(id_, &status, wait_options));
  if (reaped < 0) throw Error(PlatformMessage(errno, "waitpid"));
  // Zero comes back only under WNOHANG, for a program still running.
  if (reaped == 0) return;
  // Death by SIGKILL, signal 9, gives 137.
  exit_code_ =
      WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace tdw
