#include "bootstrap/testing/installation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

#include "foundation/platform/file_system.h"
#include "foundation/safe_files.h"
#include "tools/packer.h"

namespace tdw::test {

std::string PackLauncher(const std::string& program) {
  const TempDir build;
  WriteFile(build / "run", program);
  FileSystem::SetMode(build / "run", 0700);
  WriteFile(build / "lib/data", "data");
  return Packer::Pack({TDW_BOOTSTRAP_PATH, build.path(), "run", "1.2.3"});
}

std::string Script(const std::string& body) {
  return R"(#!/bin/sh
app=${TDW_BOOT_READY%/*}
confirm() { printf %s "$TDW_BOOT_NONCE" >"$TDW_BOOT_READY"; }
)" + body +
         "\n";
}

std::string SampleLauncher() { return ReadFile(TDW_SAMPLE_LAUNCHER_PATH); }

bool Eventually(const std::function<bool()>& condition) {
  for (int round = 0; round < 6000; ++round) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool IsRunning(pid_t process) {
  std::string stat;
  std::getline(std::ifstream("/proc/" + std::to_string(process) + "/stat"),
               stat, '\0');
  return !stat.empty() && stat.substr(stat.rfind(')'), 3) != ") Z";
}

void ExpectKilled(const std::string& list_path, size_t count) {
  std::istringstream list(ReadFile(list_path));
  const std::vector<pid_t> processes(std::istream_iterator<pid_t>(list), {});
  EXPECT_EQ(processes.size(), count);
  for (const pid_t process : processes) {
    EXPECT_TRUE(Eventually([&] { return !IsRunning(process); })) << process;
  }
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << "exit code " << outcome.exit_code << ", standard error \""
             << outcome.errors << '"';
}

InstallationTest::InstallationTest() {
  WriteFile(dir_ / "launcher-layout.txt", "single-directory-v1\n");
  // What the test runner left open would otherwise reach the launcher.
  for (const std::string& name : List("/proc/self/fd")) {
    const int descriptor = std::stoi(name);
    if (descriptor > STDERR_FILENO) fcntl(descriptor, F_SETFD, FD_CLOEXEC);
  }
}

void InstallationTest::Install(const std::string& program) const {
  SafeFiles::AtomicWrite(host_, PackLauncher(program), 0700);
}

std::unique_ptr<ChildProcess> InstallationTest::Start(
    const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {
      "-c",
      "exec " + wrapper_ + R"( "$0" "$@" </dev/null >stdout 2>stderr )" +
          redirections_,
      host_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return std::make_unique<ChildProcess>(
      ChildProcess::StartInfo{"/bin/sh", command, environment_, dir_.path()});
}

Outcome InstallationTest::Run(const std::vector<std::string>& arguments) const {
  const int exit_code = Start(arguments)->WaitForExit();
  return {exit_code, ReadFile(dir_ / "stderr")};
}

std::optional<Outcome> InstallationTest::RunWithFault(const std::string& calls,
                                                      int ordinal,
                                                      const std::string& fault,
                                                      const std::string& path) {
  // LeakSanitizer cannot work in a traced process.
  std::string strace = "strace -o trace -E LSAN_OPTIONS=detect_leaks=0";
  strace += " --quiet=exit -e signal=none -e trace=" + calls;
  strace +=
      " -e inject=" + calls + ":" + fault + ":when=" + std::to_string(ordinal);
  if (!path.empty()) strace += " -P '" + path + "'";

  std::swap(wrapper_, strace);
  const Outcome outcome = Run();
  std::swap(wrapper_, strace);

  // One line for each call.
  if (std::ranges::count(ReadFile(dir_ / "trace"), '\n') < ordinal)
    return std::nullopt;
  return outcome;
}

}  // namespace tdw::test
