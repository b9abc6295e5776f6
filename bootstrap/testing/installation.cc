#include "bootstrap/testing/installation.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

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
}

void InstallationTest::Install(const std::string& program) const {
  SafeFiles::AtomicWrite(host_, PackLauncher(program), 0700);
}

std::unique_ptr<ChildProcess> InstallationTest::Start(
    const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {
      "-c", "exec " + wrapper_ + R"( "$0" "$@" </dev/null >stdout 2>stderr)",
      host_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return std::make_unique<ChildProcess>(
      ChildProcess::StartInfo{"/bin/sh", command, environment_, dir_.path()});
}

Outcome InstallationTest::Run(const std::vector<std::string>& arguments) const {
  const int exit_code = Start(arguments)->WaitForExit();
  return {exit_code, ReadFile(dir_ / "stderr")};
}

}  // namespace tdw::test
