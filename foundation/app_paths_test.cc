#include "foundation/app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include "foundation/platform/file_system.h"
#include "foundation/testing/faults.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

class AppPathsTest : public testing::Test {
 protected:
  const TempDir dir_;
  const std::string executable_ = dir_ / "tdw-launcher";
  const std::string marker_ = dir_ / "launcher-layout.txt";
  const ScopedVariable environment_[5] = {{"HOME", dir_.path()},
                                          {"XDG_DATA_HOME", {}},
                                          {"XDG_CONFIG_HOME", {}},
                                          {"XDG_CACHE_HOME", {}},
                                          {"TDW_BOOT_HOST", {}}};
};

TEST_F(AppPathsTest, WithoutAMarkerFileUsesThePerUserLayout) {
  const AppPaths paths = AppPaths::Current(executable_);
  EXPECT_EQ(paths.Config(), dir_ / ".config/tesseldawn");
  EXPECT_EQ(paths.Data(), dir_ / ".local/share/tesseldawn");
  EXPECT_EQ(paths.Cache(), dir_ / ".cache/tesseldawn");
  EXPECT_EQ(paths.Launcher(), dir_ / ".local/share/tesseldawn/launcher");
  EXPECT_EQ(paths.Installation(), std::nullopt);

  FileSystem::CreateDirectories(marker_);
  EXPECT_EQ(AppPaths::Current(executable_), paths);
}

TEST_F(AppPathsTest, XdgVariablesCountOnlyWhenAbsolute) {
  const ScopedVariable config("XDG_CONFIG_HOME", "/config");
  const ScopedVariable cache("XDG_CACHE_HOME", "/cache");
  EXPECT_EQ(AppPaths::Legacy().Config(), "/config/tesseldawn");
  EXPECT_EQ(AppPaths::Legacy().Cache(), "/cache/tesseldawn");

  const std::pair<std::string, std::string> cases[] = {
      {"/data/", "/data/tesseldawn"},
      {"/a//../b", "/a//../b/tesseldawn"},
      {"data", dir_ / ".local/share/tesseldawn"},
      {"", dir_ / ".local/share/tesseldawn"},
  };
  for (const auto& [value, expected] : cases) {
    const ScopedVariable data("XDG_DATA_HOME", value);
    EXPECT_EQ(AppPaths::Legacy().Launcher(), expected + "/launcher") << value;
  }
}

TEST_F(AppPathsTest, EmptyHomeFallsBackToThePasswordDatabase) {
  const passwd* user = getpwuid(geteuid());
  const ScopedVariable home("HOME", user != nullptr ? user->pw_dir : "/");
  const AppPaths expected = AppPaths::Legacy();
  for (const OptionalString& value : {OptionalString(), OptionalString("")}) {
    const ScopedVariable no_home("HOME", value);
    EXPECT_EQ(AppPaths::Legacy(), expected);
  }
}

TEST_F(AppPathsTest, UnreadableHomeGivesRelativePaths) {
  const ScopedVariable home("HOME", dir_ / "missing");
  EXPECT_EQ(AppPaths::Legacy().Launcher(), ".local/share/tesseldawn/launcher");
}

TEST_F(AppPathsTest, MarkerSelectsTheSingleDirectoryLayout) {
  WriteFile(marker_, "single-directory-v1\n");
  const AppPaths paths = AppPaths::Current(executable_);
  EXPECT_EQ(paths.ToString(), "AppPaths { Config = " + dir_ / "config" +
                                  ", Data = " + dir_ / "games" +
                                  ", Cache = " + dir_ / "cache" +
                                  ", Launcher = " + dir_ / "app" +
                                  ", Installation = " + dir_.path() + " }");
  EXPECT_EQ(AppPaths::ForInstallation(dir_.path() + "/"), paths);
  EXPECT_THAT(List(dir_.path()), ElementsAre("launcher-layout.txt"));

  const ScopedVariable host("TDW_BOOT_HOST", executable_);
  EXPECT_EQ(AppPaths::Current(std::nullopt), paths);
  EXPECT_EQ(AppPaths::Current(dir_ / "other/exe"), AppPaths::Legacy());
}

TEST_F(AppPathsTest, MarkerContent) {
  const std::string name = "single-directory-v1";
  const std::string damaged =
      "Повреждён файл расположения лаунчера. "
      "Повторите установку в ту же папку.";
  std::string utf16 = "\xFF\xFE";
  for (const char c : name) utf16 += {c, '\0'};
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF" + name, kOk},
      {utf16, kOk},
      {" \u00A0" + name + "\u3000\r\n", kOk},
      {name + std::string(64 - name.size(), ' '), kOk},
      {name + std::string(65 - name.size(), ' '), damaged},
      {"Single-Directory-V1", damaged},
      {name + "\0"s, damaged},
      {"", damaged},
  };
  for (const auto& [content, outcome] : cases) {
    WriteFile(marker_, content);
    EXPECT_EQ(FailureOf<IoError>([&] { AppPaths::Current(executable_); }),
              outcome)
        << content;
  }
}

TEST_F(AppPathsTest, RefusesTheRootOfTheFileSystem) {
  EXPECT_EQ(FailureOf<IoError>([] { AppPaths::ForInstallation("/opt/.."); }),
            "Выберите отдельную папку для лаунчера, а не корень диска.");
}

TEST_F(AppPathsTest, RefusesLinksInEitherLayout) {
  MakeLink(dir_ / "link", ".");
  EXPECT_EQ(FailureOf([&] { AppPaths::Current(dir_ / "link/exe"); }),
            LinkMessage(dir_ / "link"));

  for (const char* name : {"app", "cache", "games", "config"}) {
    MakeLink(dir_ / name, "nowhere");
    EXPECT_EQ(FailureOf([&] { AppPaths::ForInstallation(dir_.path()); }),
              LinkMessage(dir_ / name));
  }
}

}  // namespace
}  // namespace tdw::test
