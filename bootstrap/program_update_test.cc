// The real executable with installed updates.

#include <csignal>

#include "bootstrap/testing/installation.h"
#include "foundation/build_info.h"
#include "foundation/bundle_json.h"
#include "foundation/platform/file_system.h"
#include "foundation/testing/matchers.h"
#include "foundation/testing/signing_key.h"
#include "foundation/testing/update_draft.h"
#include "foundation/text/unicode.h"

namespace tdw::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

// Writes the expected state through BundleJson, so that tests can compare the whole text of
// state.json.
std::string StateOf(OptionalString current, OptionalString previous = {},
                    OptionalString booting = {},
                    Array<std::string> rejected = {}) {
  return BundleJson::Default().BootState.Write(
      BootState(current, previous, booting, rejected));
}

// A rollback leaves neither a previous version nor a mark; what was previous is now `current`.
std::string RolledBackTo(OptionalString current,
                         std::vector<OptionalString> rejected) {
  return StateOf(current, {}, {}, MakeArray(rejected));
}

// The built-in build prints "built-in", so the output tells whether an update or the fallback ran.
class UpdateTest : public InstallationTest {
 protected:
  void SetUp() override {
    // The drafts are signed with the development keys, so a bootstrap built with others would
    // refuse even the valid ones.
    if (BuildInfo::ArtifactKey() != SigningKey::Artifact().PublicKey() ||
        BuildInfo::ManifestKey() != SigningKey::Manifest().PublicKey()) {
      GTEST_SKIP() << "The bootstrap does not trust the development keys.";
    }
    Install(Script("echo built-in; confirm"));
  }

  // Returns the update's version identifier.
  std::string InstallUpdate(const std::string& script_body) const {
    const UpdateDraft update(PackLauncher(Script(script_body)));
    update.Install(app_);
    return update.id;
  }

  void SetState(const std::string& state) const {
    WriteFile(app_ + "/state.json", state);
  }
};

TEST_F(UpdateTest, ValidUpdateRunsAndIsMarkedOnlyWhileItBoots) {
  // The launcher prints the state before it confirms, which captures the mark. After the run the
  // mark is gone, while the previous version and the rejected list are unchanged.
  const std::string v =
      InstallUpdate(R"(cat "$app/state.json"; confirm; exit 7)");
  // Having been rejected once does not keep an update from running.
  const auto rejected = MakeArray<std::string>({v});
  SetState(StateOf(v, "P", {}, rejected));
  EXPECT_EQ(Run(), Outcome{7});
  EXPECT_EQ(Output(), StateOf(v, "P", v, rejected));
  EXPECT_EQ(State(), StateOf(v, "P", {}, rejected));
}

TEST_F(UpdateTest, StartThatNeverConfirmedIsRolledBackByTheNextRun) {
  // The launcher kills its parent, the bootstrap, before confirming. No clean-up runs, so the mark
  // stays in the state.
  const std::string v = InstallUpdate("kill -KILL $PPID");
  const std::string p = InstallUpdate("echo previous; confirm");
  SetState(StateOf(v, p));
  EXPECT_EQ(Run(), Outcome{128 + SIGKILL});
  EXPECT_EQ(State(), StateOf(v, p, v));

  // The mark alone makes this run reject v before any attempt. No attempt fails, so nothing is
  // recorded either.
  EXPECT_EQ(Run(), Outcome{0});
  EXPECT_EQ(Output(), "previous\n");
  EXPECT_EQ(State(), RolledBackTo(p, {v}));
  EXPECT_FALSE(FileSystem::FileExists(app_ + "/startup-error.txt"));
}

TEST_F(UpdateTest, AnyMarkLeftBehindRollsBackWhateverIsCurrent) {
  const std::string a = InstallUpdate("echo marked; confirm");
  const std::string b = InstallUpdate("echo current; confirm");
  const std::string p = InstallUpdate("echo previous; confirm");
  // The mark names a, yet in the first case b is rejected because it is the current one. In the
  // second nothing is current, so the rejected list stays empty, but p still moves up.
  const std::pair<std::string, std::string> cases[] = {
      {StateOf(b, p, a), RolledBackTo(p, {b})},
      {StateOf({}, p, a), RolledBackTo(p, {})},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    SetState(before);
    EXPECT_EQ(Run(), Outcome{0});
    EXPECT_EQ(Output(), "previous\n");
    EXPECT_EQ(State(), after);
  }
}

TEST_F(UpdateTest, RunKilledWhileUnpackingDoesNotCostTheUpdate) {
  const std::string v = InstallUpdate("echo update; confirm");
  SetState(StateOf(v));
  // The kill arrives during unpacking, before the mark is set. The next run therefore finds a
  // partial directory but no reason to reject v, and unpacks it again.
  EXPECT_EQ(RunWithFault("fdatasync", 1, "signal=KILL"),
            Outcome{128 + SIGKILL});
  EXPECT_THAT(List(app_ + "/payloads"), ElementsAre(EndsWith(".partial")));
  EXPECT_EQ(State(), StateOf(v));

  EXPECT_EQ(Run(), Outcome{0});
  EXPECT_EQ(Output(), "update\n");
}

TEST_F(UpdateTest, PathThatCannotBeExaminedIsNeverTakenForAbsent) {
  const std::string v = InstallUpdate("confirm");
  const auto rejected = MakeArray<std::string>({"R"});
  const std::string state = StateOf(v, "P", {}, rejected);
  SetState(state);
  // Unpacks the build once, so that the runs below have an existing one to examine.
  ASSERT_EQ(Run(), Outcome{0});
  const std::string name = List(app_ + "/payloads").at(0);
  const std::string build = app_ + "/payloads/" + name;

  for (const std::string& path :
       {app_ + "/state.json", dir_ / "launcher-layout.txt", build,
        build + "/lib", build + "/run"}) {
    int call = 1;
    // Fails the first matching call, then the second, and so on, with a fresh state each time. An
    // empty outcome means that the run made fewer calls than that, which ends the loop.
    for (;; ++call) {
      SCOPED_TRACE(path + ", call " + std::to_string(call));
      SetState(state);
      // An error that ends the run, so that no rollback blurs the picture.
      const auto outcome = RunWithFault("%%stat", call, "error=EACCES", path);
      if (!outcome) break;
      EXPECT_EQ(outcome->exit_code, 1);
      EXPECT_THAT(outcome->errors, StartsWith("Permission denied: '" + path));
      // The mark is present if the failing call came after it was set. A rejection would show up
      // as a changed current version.
      EXPECT_THAT(State(), AnyOf(state, StateOf(v, "P", v, rejected)));
      // A build wrongly taken for absent could be unpacked again or replaced, which would change
      // this listing.
      ASSERT_THAT(List(app_ + "/payloads"), ElementsAre(name));
    }
    // The link test alone would be one call.
    EXPECT_GT(call, 2) << path;
  }
}

TEST_F(UpdateTest, FailingRandomSourceNeitherAbortsNorRejects) {
  const std::string v = InstallUpdate("confirm");
  int call = 1;
  // Walks through the getrandom calls one by one until a run makes fewer than `call`.
  for (;; ++call) {
    SCOPED_TRACE(call);
    SetState(StateOf(v));
    const auto outcome = RunWithFault("getrandom", call, "error=ENOMEM");
    if (!outcome) break;
    // The program may cope with the failure or end with this error, but v must stay current either
    // way.
    EXPECT_THAT(
        *outcome,
        AnyOf(Outcome{0},
              Outcome{1, PlatformMessage(ENOMEM, "getentropy") + "\n"}));
    EXPECT_THAT(State(), AnyOf(StateOf(v), StateOf(v, {}, v)));
  }
  // At least one call must have been hit, or the loop has tested nothing.
  EXPECT_GT(call, 1);
}

TEST_F(UpdateTest, BadUpdateNeverRunsAndTheBuiltInBuildDoes) {
  const UpdateDraft valid(PackLauncher(Script("echo update; confirm")));
  // Builds a new draft around the altered bytes, so that the receipt fits them and the error comes
  // from a later check. The case that changes byte 100 keeps the old receipt and fails earlier, as
  // a damaged update.
  const auto resigned_with_flip_at = [&](size_t offset) {
    std::string artifact = valid.artifact;
    artifact[offset] ^= 1;
    return UpdateDraft(artifact);
  };
  const std::pair<std::string, std::function<void(UpdateDraft&)>> cases[] = {
      {"Подпись файла не прошла проверку.",
       [](auto& u) {
         // Manifest and hash stay as they were; the signature is made with the right key but over
         // a different text.
         const UpdateReceipt good = ReceiptFor(u.Document());
         u.receipt = BundleJson::Default().UpdateReceipt.Write(
             UpdateReceipt(good.ManifestBase64(), good.ManifestSha256(),
                           SigningKey::Manifest().Sign("something else")));
       }},
      {"Версия обновления не совпадает с подписанным файлом.",
       [](auto& u) { u.version = "1.2.4"; }},
      {"Обновление для другой платформы.",
       [&](auto& u) { u = resigned_with_flip_at(0); }},
      {"Встроенный пакет повреждён.",
       [&](auto& u) { u = resigned_with_flip_at(u.artifact.size() - 1); }},
      {"Обновление повреждено.", [](auto& u) { u.artifact[100] ^= 1; }},
      {"Неверная версия в состоянии загрузчика.",
       [](auto& u) { u.id = Unicode::ToUpper(u.id); }},
      {"Неверная версия в состоянии загрузчика.", [](auto& u) { u.id = ""; }},
      {"Версия подменена.", [](auto& u) { u.id = HashOf("another"); }},
      {"The JSON member 'extra' does not belong to UpdateReceipt.",
       [](auto& u) { u.receipt = R"({"extra":1})"; }},
      {"The input is not valid Base64 text.",
       [](auto& u) { u.receipt = R"({"manifestBase64":"!"})"; }},
  };
  for (const auto& [message, spoil] : cases) {
    SCOPED_TRACE(message);
    // A fresh copy, so that damage does not carry over to the next case.
    UpdateDraft update = valid;
    spoil(update);
    update.Install(app_);
    SetState(StateOf(update.id));
    // The first attempt fails and is rolled back, and the second runs the built-in build. The
    // failure appears in the record and the rejected list, not on standard error.
    EXPECT_EQ(Run(), Outcome{0});
    EXPECT_EQ(Output(), "built-in\n");
    EXPECT_EQ(Record(), message);
    EXPECT_EQ(State(), RolledBackTo({}, {update.id}));
  }
}

TEST_F(UpdateTest, MissingReceiptFallsBackToThePreviousUpdate) {
  // A well-formed version with no files behind it, so that the attempt fails at reading the
  // receipt and not at checking the name.
  const std::string v = HashOf("never installed");
  const std::string p = InstallUpdate("echo previous; confirm");
  SetState(StateOf(v, p));
  EXPECT_EQ(Run(), Outcome{0});
  EXPECT_EQ(Output(), "previous\n");
  EXPECT_EQ(Record(), "No such file or directory: '" + app_ + "/updates/" + v +
                          "/receipt.json'");
  EXPECT_EQ(State(), RolledBackTo(p, {v}));
}

TEST_F(UpdateTest, TwoFailingUpdatesEndSilentlyAndLeaveTheBuiltInBuild) {
  const std::string v = HashOf("never installed");
  // Runs and prints, but exits without confirming.
  const std::string p = InstallUpdate("echo previous");
  SetState(StateOf(v, p));
  // Two attempts are all that a run gets, and v and p use them up. Both errors were absorbed by a
  // rollback, so the run ends with exit code 1 and no message. The record holds the later one.
  EXPECT_EQ(Run(), Outcome{1});
  EXPECT_EQ(Output(), "previous\n");
  EXPECT_EQ(Record(), kUnconfirmed);
  EXPECT_EQ(State(), RolledBackTo({}, {v, p}));

  // With both versions rejected nothing is current, so this run starts the built-in build.
  EXPECT_EQ(Run(), Outcome{0});
  EXPECT_EQ(Output(), "built-in\n");
}

TEST_F(UpdateTest, BuiltInBuildFailingAfterAnUpdateEndsTheRun) {
  // Replaces the build from SetUp with one that exits without confirming. There is nothing to roll
  // back to after it, so its error is thrown on and, unlike in the test above, reaches standard
  // error.
  Install(Script("exit"));
  SetState(StateOf("V"));
  EXPECT_EQ(Run(), (Outcome{1, kUnconfirmed + std::string("\n")}));
  EXPECT_EQ(Record(), kUnconfirmed);
  EXPECT_EQ(State(), RolledBackTo({}, {"V"}));
}

TEST_F(UpdateTest, AttemptAfterAFailedRestartHoldsTheLockAgain) {
  const std::string v =
      InstallUpdate(R"(rm "$TDW_BOOT_HOST"; confirm; exit 42)");
  const std::string p = InstallUpdate(
      R"(flock --nonblock "$app/instance.lock" true || echo locked; confirm)");
  SetState(StateOf(v, p));
  EXPECT_EQ(Run(), Outcome{0});
  EXPECT_EQ(Output(), "locked\n");
  EXPECT_EQ(Record(), "No such file or directory: '" + host_ + "'");
  EXPECT_EQ(State(), RolledBackTo(p, {v}));
}

}  // namespace
}  // namespace tdw::test
