/*
 * Drives LaunchAttempt inside the test process, with shell scripts as the launcher. The boot state
 * passed in is a default one, so the build comes from host_ and a failure is thrown to the test
 * instead of rejecting an update. What is left in app_ and which processes survive show how far
 * the clean-up went.
 */
#include "bootstrap/launch_attempt.h"

#include <sys/syscall.h>

#include "bootstrap/process_tree.h"
#include "bootstrap/testing/installation.h"
#include "foundation/platform/file_system.h"
#include "foundation/platform/paths.h"
#include "foundation/testing/faults.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class LaunchAttemptTest : public InstallationTest {
 protected:
  // The limits are long enough that a wait which should end early never ends.
  std::optional<int> Attempt(const std::string& script_body,
                             HandshakeLimits limits = {24h, 5ms}) {
    Install(Script(script_body));
    return LaunchAttempt::Run({{}, host_, Lock(), store_, limits}, BootState());
  }

  // The directory must exist before the lock file can be created in it. A repeated call destroys
  // the previous lock before taking the new one, so a test can make several attempts.
  InstanceLock& Lock() {
    FileSystem::CreateDirectories(app_);
    return lock_.emplace(app_);
  }

  const UpdateStore store_{"", "", "linux-x64", app_};
  std::optional<InstanceLock> lock_;
};

TEST_F(LaunchAttemptTest, ReadyFileMustHoldExactlyTheNonce) {
  // A byte-order mark before the nonce is accepted, and so is a file that its writer keeps locked
  // for a while. Rejected are an added line end, a nonce with each character changed (a and 0 both
  // become A), one without its last character, and the suffix of the ready file's own name.
  const std::pair<std::string, std::string> cases[] = {
      {R"(printf '\357\273\277%s' $n)", kOk},
      {R"(printf '\377\376'; printf $n | iconv -t UTF-16LE)", kOk},
      {R"(printf '\0\0\376\377'; printf $n | iconv -t UTF-32BE)", kOk},
      {"flock 1; printf $n; sleep 0.1", kOk},
      {"echo $n", kUnconfirmed},
      {"printf $n | tr a-f0-9 A-FA-J", kUnconfirmed},
      {"printf ${n%?}", kUnconfirmed},
      {"printf ${TDW_BOOT_READY##*-}", kUnconfirmed},
  };
  for (const auto& [writer, outcome] : cases) {
    const std::string body =
        "n=$TDW_BOOT_NONCE; { " + writer + R"(; } >"$TDW_BOOT_READY")";
    EXPECT_EQ(FailureOf<IoError>([&] { Attempt(body); }), outcome) << writer;
  }
}

TEST_F(LaunchAttemptTest, ReadyPathThatCannotBeExaminedIsNotConfirmedYet) {
  // A link to itself cannot be resolved, so examining it fails with ELOOP. The second script
  // replaces it with a proper confirmation while the wait is still going on.
  const std::string loop = R"(ln -s "$TDW_BOOT_READY" "$TDW_BOOT_READY")";
  EXPECT_EQ(FailureOf<IoError>([&] { Attempt(loop); }), kUnconfirmed);
  EXPECT_EQ(Attempt(loop + R"(; sleep 0.1; rm "$TDW_BOOT_READY"; confirm)"), 0);
}

TEST_F(LaunchAttemptTest, ConfirmationKeepsWhatTheLauncherWroteToTheState) {
  EXPECT_EQ(Attempt(R"(echo '{"current":"N","booting":"B"}' >"$app/state.json"
confirm)"),
            0);
  // Only the mark B is cleared; the N that the launcher wrote stays.
  EXPECT_EQ(store_.ReadState(), BootState("N"));
}

TEST_F(LaunchAttemptTest, WrongNonceOfARunningLauncherEndsAtTheDeadline) {
  EXPECT_EQ(FailureOf<IoError>([&] {
              Attempt(R"(echo wrong >"$TDW_BOOT_READY"; exec sleep 86400)",
                      {200ms, 5ms});
            }),
            kUnconfirmed);
  // The ready file is gone as well, although its content was wrong.
  EXPECT_THAT(List(app_),
              ElementsAre("instance.lock", "payloads", "startup-error.txt"));
}

TEST_F(LaunchAttemptTest, FailureAfterTheConfirmationKillsTheTree) {
  // The child's name would mislead a careless reader of /proc.
  EXPECT_THROW(Attempt(R"(cp /bin/sleep 'a) S 1 ('; './a) S 1 (' 300 &
echo $$ $! >"$app/../tree"; mkdir "$app/state.json"; confirm; wait)"),
               IoError);
  ExpectKilled(dir_ / "tree", 2);
  EXPECT_THAT(Record(), HasSubstr(app_ + "/state.json"));
}

TEST_F(LaunchAttemptTest, AccessRightsErrorLeavesTheLauncherRunning) {
  // The file gets mode 000, which stops only a reader without privileges. The resulting error is
  // not among those that fail an attempt, so nothing is killed or recorded.
  EXPECT_THROW(WithoutPrivileges([&] {
                 Attempt(R"(echo $$ >"$app/../id"
(umask 777; echo {} >"$app/state.json"); confirm; exec sleep 300)");
               }),
               AccessRightsError);
  const pid_t launcher = std::stoi(ReadFile(dir_ / "id"));
  EXPECT_TRUE(IsRunning(launcher));
  EXPECT_THAT(List(app_),
              ElementsAre("instance.lock", "payloads", "state.json"));

  WithFailingSyscall(SYS_kill, EPERM, [&] {
    EXPECT_THAT(FailureOf<Error>([&] { ProcessTree::Kill(launcher); }),
                HasSubstr("process " + std::to_string(launcher)));
  });
  ProcessTree::Kill(launcher);
  ExpectKilled(dir_ / "id", 1);
}

TEST_F(LaunchAttemptTest, SuccessorGetsOurOwnSurroundingsAndTheLock) {
  // The result is renamed into place when complete, so the test cannot read half of it. No
  // TDW_BOOT_ line is expected between the directory and "free".
  WriteFile(dir_ / "successor", R"(#!/bin/sh
{ echo $#; pwd -P; env | grep ^TDW_BOOT_
  flock --nonblock "${0%/*}/app/instance.lock" echo free; } >"$0.part"
mv "$0.part" "$0.seen")");
  FileSystem::SetMode(dir_ / "successor", 0700);
  EXPECT_EQ(Attempt(R"(mv "$app/../successor" "$TDW_BOOT_HOST"
confirm; exit 42)"),
            0);
  ASSERT_TRUE(
      Eventually([&] { return FileSystem::FileExists(host_ + ".seen"); }));
  EXPECT_EQ(ReadFile(host_ + ".seen"),
            "0\n" + Paths::Absolute(".") + "\nfree\n");
}

}  // namespace
}  // namespace tdw::test
