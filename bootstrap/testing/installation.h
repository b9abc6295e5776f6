#ifndef TDW_BOOTSTRAP_TESTING_INSTALLATION_H_
#define TDW_BOOTSTRAP_TESTING_INSTALLATION_H_

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bootstrap/child_process.h"
#include "foundation/testing/files.h"
#include "gtest/gtest.h"

namespace tdw::test {

inline constexpr char kUnconfirmed[] =
    "Новая версия не подтвердила успешный запуск.";
inline constexpr char kEmptyState[] =
    R"({"current":null,"previous":null,"booting":null,"rejected":null})";

// The bootstrap carrying a build of version 1.2.3 whose entry point, "run",
// holds `program`.
std::string PackLauncher(const std::string& program);

// A shell script for PackLauncher. In `body`, `confirm` confirms the start, and
// $app is the launcher directory.
std::string Script(const std::string& body);

// The sample launcher, for PackLauncher.
std::string SampleLauncher();

// Polls until `condition` holds; false after a generous minute.
bool Eventually(const std::function<bool()>& condition);

bool IsRunning(pid_t process);

// Expects the processes whose identifiers the file lists to end.
void ExpectKilled(const std::string& list_path, size_t count);

// What a run of the bootstrap showed to the user.
struct Outcome {
  bool operator==(const Outcome&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

  int exit_code;
  std::string errors = "";
};

// A temporary single-directory installation.
class InstallationTest : public testing::Test {
 protected:
  InstallationTest();

  // Puts a bootstrap in place whose built-in launcher is `program`.
  void Install(const std::string& program) const;

  // Starts the bootstrap in the installation directory with `environment_`.
  std::unique_ptr<ChildProcess> Start(
      const std::vector<std::string>& arguments = {}) const;

  Outcome Run(const std::vector<std::string>& arguments = {}) const;

  // Runs the bootstrap under strace, which brings `fault` ("error=EIO",
  // "signal=KILL") upon the `ordinal`th of its `calls`, counting only those on
  // `path` if one is given. Absent when the run made fewer such calls.
  std::optional<Outcome> RunWithFault(const std::string& calls, int ordinal,
                                      const std::string& fault,
                                      const std::string& path = "");

  std::string Output() const { return ReadFile(dir_ / "stdout"); }
  std::string State() const { return ReadFile(app_ + "/state.json"); }
  std::string Record() const { return ReadFile(app_ + "/startup-error.txt"); }

  const TempDir dir_;
  const std::string host_ = dir_ / "tdw-launcher";
  const std::string app_ = dir_ / "app";
  std::vector<std::string> environment_ = {"HOME=" + dir_.path(),
                                           "PATH=/usr/bin:/bin"};
  // The command before the bootstrap's path.
  std::string wrapper_;
  // The shell's redirections after those of the standard streams. Without any,
  // these three are all the descriptors that the bootstrap gets.
  std::string redirections_;
};

}  // namespace tdw::test

#endif  // TDW_BOOTSTRAP_TESTING_INSTALLATION_H_
