#include "bootstrap/process_tree.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/platform/errors.h"

namespace tdw::ProcessTree {
namespace {

struct Task {
  pid_t id = 0;
  char state = 0;
  pid_t parent = 0;
};

// Absent when the process or thread of this directory is gone.
std::optional<Task> ReadTask(const std::filesystem::path& directory) {
  std::ostringstream content;
  content << std::ifstream(directory / "stat").rdbuf();
  const std::string stat = content.str();
  // "id (name) state parent ...", where the name may hold any character.
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  Task task;
  std::istringstream(stat) >> task.id;
  std::istringstream(stat.substr(name_end + 1)) >> task.state >> task.parent;
  return task;
}

// The processes in "/proc", or the threads in "/proc/<pid>/task".
std::vector<Task> ReadTasks(const std::string& directory) {
  std::vector<Task> tasks;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end;
       !error && entry != end; entry.increment(error)) {
    const char first = entry->path().filename().native().front();
    if (first < '0' || first > '9') continue;
    if (const std::optional<Task> task = ReadTask(*entry))
      tasks.push_back(*task);
  }
  return tasks;
}

// SIGSTOP takes effect only after a fork that is under way. The wait is bounded
// because a thread in uninterruptible sleep may never get that far.
void WaitUntilStopped(pid_t process) {
  const std::string threads = "/proc/" + std::to_string(process) + "/task";
  const auto is_halted = [](const Task& thread) {
    return std::string_view("TtZX").find(thread.state) != std::string::npos;
  };
  for (int round = 0;
       round < 200 && !std::ranges::all_of(ReadTasks(threads), is_halted);
       ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool Signal(pid_t process, int signal, std::string& failures) {
  if (kill(process, signal) == 0) return true;
  const int error = errno;
  if (error != ESRCH) {
    failures += failures.empty() ? "" : "; ";
    failures += PlatformMessage(error, "process " + std::to_string(process));
  }
  return false;
}

void KillSubtree(pid_t process, std::string& failures) {
  if (!Signal(process, SIGSTOP, failures)) return;
  WaitUntilStopped(process);
  // Not every kernel has /proc/<pid>/task/<tid>/children.
  const std::vector<Task> everyone = ReadTasks("/proc");
  Signal(process, SIGKILL, failures);
  for (const Task& task : everyone) {
    if (task.parent == process) KillSubtree(task.id, failures);
  }
}

}  // namespace

void Kill(pid_t root) {
  std::string failures;
  KillSubtree(root, failures);
  if (!failures.empty()) {
    throw Error("Not every process could be terminated: " + failures);
  }
}

}  // namespace tdw::ProcessTree
