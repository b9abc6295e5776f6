// The real executable with its built-in build.

#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bootstrap/instance_lock.h"
#include "bootstrap/testing/installation.h"
#include "foundation/platform/file_system.h"
#include "foundation/testing/faults.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

// Runs the installed bootstrap as a process of its own and checks its exit code, its standard
// error and the files it leaves.
class ProgramTest : public InstallationTest {
 protected:
  Outcome RunSample(const std::string& steps,
                    const std::vector<std::string>& arguments = {}) {
    // The steps reach the sample launcher through the bootstrap's environment. They are removed
    // again so that a later run does not inherit them.
    environment_.push_back("TDW_SAMPLE_STEPS=" + steps);
    const Outcome outcome = Run(arguments);
    environment_.pop_back();
    return outcome;
  }

  // Takes the first entry, so it needs a test in which one build has been unpacked.
  std::string BuildDirectory() const {
    return app_ + "/payloads/" + List(app_ + "/payloads").at(0);
  }

  std::string SampleOutput(const std::string& argument_lines) const {
    return "program: " + BuildDirectory() + "/run\n" + argument_lines +
           "directory: " + BuildDirectory() + "\n";
  }

  // Waits for the end of a restarted instance that is known to have begun.
  bool LockBecomesFree() const {
    return Eventually([&] {
      return FailureOf<IoError>([&] { InstanceLock lock(app_); }) == kOk;
    });
  }

  // The file modes checked below depend on the mask: 0666 under 022 becomes 0644.
  const ScopedUmask umask_{022};
};

TEST_F(ProgramTest, FirstStartUnpacksAndRunsTheLauncher) {
  Install(SampleLauncher());
  // A space, an empty string, shell characters, a line end and a byte that is not valid UTF-8 must
  // all arrive unchanged.
  EXPECT_EQ(Run({"two words", "", "$x*'\n", "\xFF"}), Outcome{0});
  EXPECT_EQ(Output(), SampleOutput("argument: [two words]\nargument: []\n"
                                   "argument: [$x*'\n]\nargument: [\xFF]\n"));

  EXPECT_THAT(List(app_),
              ElementsAre("instance.lock", "payloads", "state.json"));
  EXPECT_EQ(ModeOf(app_), 0700);
  EXPECT_EQ(ModeOf(app_ + "/instance.lock"), 0644);
  // The state is saved after the confirmation even for the built-in build, which is never marked
  // as booting.
  EXPECT_EQ(State(), kEmptyState);
  EXPECT_THAT(List(BuildDirectory()), ElementsAre("lib", "run"));
  // EXPECT_EQ would print the executable's contents on a mismatch.
  EXPECT_TRUE(ReadFile(BuildDirectory() + "/run") == SampleLauncher());
  EXPECT_EQ(ReadFile(BuildDirectory() + "/lib/data"), "data");
}

TEST_F(ProgramTest, WithoutAMarkerTheFilesGoUnderTheHomeDirectory) {
  Install(Script("confirm"));
  FileSystem::DeleteFile(dir_ / "launcher-layout.txt");
  EXPECT_EQ(Run(), Outcome{0});
  // The state file, written after the confirmation, shows which directory was chosen.
  EXPECT_EQ(ReadFile(dir_ / ".local/share/tesseldawn/launcher/state.json"),
            kEmptyState);
}

TEST_F(ProgramTest, EndsWithTheLaunchersExitCode) {
  Install(SampleLauncher());
  EXPECT_EQ(RunSample("confirm exit=7"), Outcome{7});
  // A signal is reported as 128 plus its number, here 128 + 9.
  EXPECT_EQ(RunSample("confirm signal=9"), Outcome{137});
  // An ignored SIGCHLD is inherited across exec. Unless the bootstrap restores the default, the
  // kernel discards the launcher's status and waitpid has nothing to return.
  wrapper_ = "env --ignore-signal=CHLD";
  EXPECT_EQ(RunSample("confirm exit=255"), Outcome{255});
  EXPECT_FALSE(FileSystem::FileExists(app_ + "/startup-error.txt"));
}

TEST_F(ProgramTest, LauncherGetsTheHandshakeAndNoDescriptorOfOurs) {
  Install(Script(R"(cat /proc/$PPID/comm
tr '\0' '\n' </proc/$$/environ | grep ^TDW_
confirm
exec ls /proc/self/fd)"));
  // The preset value must be replaced by the bootstrap's own, while the longer name must survive,
  // which shows that whole names are compared and not prefixes.
  environment_.push_back("TDW_BOOT_READY=/preset");
  environment_.push_back("TDW_BOOT_READY_NOT=kept");
  redirections_ = "7</dev/null";
  EXPECT_EQ(Run(), Outcome{0});
  // Descriptor 3 is the listing itself, and 7 is the caller's.
  EXPECT_THAT(Output(), MatchesRegex("TDW Launcher\nTDW_BOOT_READY_NOT=kept\n"
                                     "TDW_BOOT_READY=" +
                                     app_ +
                                     "/ready-[0-9a-f]{32}\n"
                                     "TDW_BOOT_NONCE=[0-9a-f]{32}\n"
                                     "TDW_BOOT_HOST=" +
                                     host_ + "\n0\n1\n2\n3\n7\n"));
}

// Both instances share one open file as descriptor 7, and with it the read position. The first
// launcher therefore reads "first" and asks for a restart, and its successor reads "second" and
// ends. In the results, "127" means that descriptor 0 stayed closed for the launcher too.
TEST_F(ProgramTest, DescriptorsPassUnchangedAlsoThroughARestart) {
  // Only built-in commands, which open nothing while the list is made.
  Install(Script(R"(for n in 0 1 2 3 4 5 6 7 8 9; do
  [ -e /proc/$$/fd/$n ] && open=$open$n
done
read turn <&7
echo $turn $open >>"$app/../seen"
confirm
[ $turn != first ] || exit 42)"));
  WriteFile(dir_ / "turns", "first\nsecond\n");
  // Our own files take the place of a closed stream.
  const std::pair<std::string, std::string> cases[] = {{"", "0127"},
                                                       {"<&-", "127"},
                                                       {">&-", "027"},
                                                       {"2>&-", "017"},
                                                       {"<&- >&- 2>&-", "7"}};
  for (const auto& [closing, open] : cases) {
    SCOPED_TRACE(closing);
    WriteFile(dir_ / "seen", "");
    redirections_ = "7<turns " + closing;
    ASSERT_EQ(Run(), Outcome{0});
    // The first bootstrap returns as soon as it has started its successor. The next round must
    // wait for both lines and then for the lock, or it would be turned away.
    ASSERT_TRUE(Eventually([&] {
      return std::ranges::count(ReadFile(dir_ / "seen"), '\n') == 2;
    }));
    ASSERT_TRUE(LockBecomesFree());
    EXPECT_EQ(ReadFile(dir_ / "seen"),
              "first " + open + "\nsecond " + open + "\n");
    // With a standard stream closed, the lock file could be given that stream's number; output
    // must not end up in it.
    EXPECT_EQ(ReadFile(app_ + "/instance.lock"), "");
  }
}

TEST_F(ProgramTest, UnconfirmedExitIsReportedAndRecorded) {
  Install(SampleLauncher());
  // Even exit code 42 counts as a failure here, because the confirmation is checked before the
  // exit code is looked at.
  for (const char* steps : {"exit=0", "exit=42", "confirm-wrong"}) {
    EXPECT_EQ(RunSample(steps), (Outcome{1, kUnconfirmed + std::string("\n")}));
    EXPECT_EQ(Record(), kUnconfirmed);
    EXPECT_THAT(List(app_),
                ElementsAre("instance.lock", "payloads", "startup-error.txt"));
  }
  EXPECT_EQ(RunSample("confirm"), Outcome{0});
  // A successful run leaves the record of an earlier failure in place.
  EXPECT_EQ(Record(), kUnconfirmed);
}

TEST_F(ProgramTest, SilentLauncherIsKilledWithItsTreeAfterTheFullWait) {
  Install(SampleLauncher());
  // The wall clock, which the limit is measured on.
  const auto start = std::chrono::system_clock::now();
  // The launcher neither confirms nor exits, so only the default time limit can end the wait.
  EXPECT_EQ(RunSample("spawn=" + dir_ / "tree" + " hang"),
            (Outcome{1, kUnconfirmed + std::string("\n")}));
  EXPECT_GE(std::chrono::system_clock::now() - start, std::chrono::seconds(45));
  EXPECT_EQ(Record(), kUnconfirmed);
  // Three processes are expected dead, so the launcher's descendants are covered too.
  ExpectKilled(dir_ / "tree", 3);
}

TEST_F(ProgramTest, RestartRunsANewInstanceWithoutArguments) {
  Install(SampleLauncher());
  // The successor inherits the same steps, so a request that was not limited to one would restart
  // again and again. Arguments are not handed on, hence the empty second listing.
  EXPECT_EQ(RunSample("confirm restart-once=" + dir_ / "restarted", {"first"}),
            Outcome{0});
  const std::string both =
      SampleOutput("argument: [first]\n") + SampleOutput("");
  EXPECT_TRUE(Eventually([&] { return Output() == both; })) << Output();
  EXPECT_TRUE(LockBecomesFree());
  EXPECT_EQ(ReadFile(dir_ / "stderr"), "");
  EXPECT_THAT(List(app_),
              ElementsAre("instance.lock", "payloads", "state.json"));
}

// The launcher starts the bootstrap again from inside a running one, before and after confirming.
// The lock is taken before the mark is examined, so the inner run ends with exit code 1 and cannot
// roll back the update that is still booting.
TEST_F(ProgramTest, SecondInstanceIsTurnedAway) {
  // The mark of a start under way must not look like one left by a dead run.
  const std::string booting = R"({"current":"V","booting":"V"})";
  Install(Script("echo '" + booting + R"(' >"$app/state.json"
"$TDW_BOOT_HOST"; echo "while booting: $?"; cat "$app/state.json"
confirm; "$TDW_BOOT_HOST"; echo "confirmed: $?")"));
  // Neither the presence of the file nor its content means that it is locked, and a run leaves the
  // content alone.
  WriteFile(app_ + "/instance.lock", "left by an earlier run");
  const std::string refusal = InUseMessage(app_ + "/instance.lock") + "\n";
  EXPECT_EQ(Run(), (Outcome{0, refusal + refusal}));
  EXPECT_EQ(Output(), "while booting: 1\n" + booting + "\nconfirmed: 1\n");
  EXPECT_EQ(ReadFile(app_ + "/instance.lock"), "left by an earlier run");
  EXPECT_THAT(List(app_),
              ElementsAre("instance.lock", "payloads", "state.json"));
}

TEST_F(ProgramTest, RunsWhereLocksOrProcessDescriptorsAreMissing) {
  Install(Script("confirm"));
  // Without flock the run goes on unlocked; without pidfd_open the timed wait becomes a plain
  // delay between checks.
  for (const int call : {SYS_flock, SYS_pidfd_open}) {
    WithFailingSyscall(call, ENOSYS, [&] { EXPECT_EQ(Run(), Outcome{0}); });
  }
}

TEST_F(ProgramTest, SystemsOpenSslConfigurationPlaysNoPart) {
  Install(Script("confirm"));
  // These defaults restrict algorithm lookup to FIPS implementations, so a process that loaded the
  // file might not find the algorithms it needs.
  WriteFile(dir_ / "openssl.cnf",
            "openssl_conf=init\n[init]\nalg_section=algorithms\n"
            "[algorithms]\ndefault_properties=fips=yes\n");
  environment_.push_back("OPENSSL_CONF=" + dir_ / "openssl.cnf");
  EXPECT_EQ(Run(), Outcome{0});
}

// These failures come before the first launch attempt, which is what writes startup-error.txt. In
// the first case the line end inside the member name must come out as a space.
TEST_F(ProgramTest, FailedStartUpIsOneLineAndNoRecord) {
  Install(Script("echo started"));
  const std::pair<std::string, std::function<void()>> cases[] = {
      {"The JSON member 'two lines' does not belong to BootState.",
       [&] { WriteFile(app_ + "/state.json", R"({"two\nlines":1})"); }},
      {"Is a directory: '" + app_ + "/instance.lock'",
       [&] { FileSystem::CreateDirectories(app_ + "/instance.lock"); }},
      {"File exists: '" + app_ + "'", [&] { WriteFile(app_, ""); }},
      {LinkMessage(app_), [&] { MakeLink(app_, "."); }},
      {"Повреждён файл расположения лаунчера. "
       "Повторите установку в ту же папку.",
       [&] { WriteFile(dir_ / "launcher-layout.txt", "damaged"); }},
  };
  for (const auto& [message, spoil] : cases) {
    spoil();
    EXPECT_EQ(Run(), (Outcome{1, message + "\n"}));
    EXPECT_THAT(Output(), IsEmpty());
    EXPECT_FALSE(FileSystem::FileExists(app_ + "/startup-error.txt"));
    FileSystem::DeleteTree(app_);
  }
}

TEST_F(ProgramTest, StandardErrorFollowsTheLocaleAndTheRecordDoesNot) {
  // The bare executable carries no build, which provokes a message in Russian. ISO-8859-1 has no
  // Cyrillic letters, so each becomes a question mark, eleven for the first word, while the record
  // keeps the text.
  std::filesystem::copy_file(TDW_BOOTSTRAP_PATH, host_);
  environment_.push_back("LANG=en_US.ISO-8859-1");
  EXPECT_EQ(Run(), (Outcome{1, "??????????? ?????? ??????.\n"}));
  EXPECT_EQ(Record(), "Неизвестный формат пакета.");
}

TEST_F(ProgramTest, EntryPointIsNeverHandedToAShell) {
  // The file has no interpreter line, so the kernel refuses it. A shell would run it as a script
  // and print "interpreted".
  Install("echo interpreted\n");
  // Run must finish first, since the record and the build directory that the expectations read
  // exist only afterwards.
  const Outcome outcome = Run();
  EXPECT_EQ(Record(), "Exec format error: '" + BuildDirectory() + "/run'");
  EXPECT_EQ(outcome, (Outcome{1, Record() + "\n"}));
  EXPECT_THAT(Output(), IsEmpty());
}

}  // namespace
}  // namespace tdw::test
