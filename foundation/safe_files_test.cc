#include "foundation/safe_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <csignal>

#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/testing/faults.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(ManifestPath, ValidOnesComeBackUnchanged) {
  const std::vector<std::string> paths = {"a/b/c.txt",
                                          ".hidden",
                                          "a.b.c",
                                          "a b/c",
                                          " a",
                                          "a\u00A0b",
                                          "a/\u00A0",
                                          "папка/файл",
                                          "CONSOLE",
                                          "CON_",
                                          "xcon",
                                          "NULL",
                                          "PRN1",
                                          "COM10",
                                          "COMA",
                                          "LPT",
                                          "LPT12.txt",
                                          "x.con",
                                          "conın$",
                                          std::string(1024, 'a'),
                                          std::string(1022, 'a') + "😀",
                                          std::string(1023, 'a') + "я"};
  for (const std::string& path : paths) {
    EXPECT_EQ(SafeFiles::Relative(path), path);
  }
}

TEST(ManifestPath, InvalidOnesAreRefused) {
  const std::vector<OptionalString> paths = {std::nullopt,
                                             "",
                                             "\u00A0",
                                             "\u2003\u3000",
                                             "/a",
                                             "a/",
                                             "a//b",
                                             "./a",
                                             "a/./b",
                                             "a/../b",
                                             "..",
                                             "a\\b",
                                             "a/b.",
                                             "...",
                                             "a /b",
                                             "a\tb",
                                             "a\0b"s,
                                             "a\x7F",
                                             "a\u0085b",
                                             "a\u009F",
                                             "a<",
                                             "a>",
                                             "c:a",
                                             "a\"",
                                             "a|",
                                             "a?",
                                             "a*",
                                             "con",
                                             "Con.txt",
                                             "aux.tar.gz",
                                             "sub/NUL",
                                             "prn/a",
                                             "clock$",
                                             "conin$.log",
                                             "CONOUT$",
                                             "com0",
                                             "COM9.txt",
                                             "lpt1",
                                             "LPT¹",
                                             "lpt²",
                                             "com³.dat",
                                             std::string(1025, 'a'),
                                             std::string(1023, 'a') + "😀"};
  for (const OptionalString& path : paths) {
    EXPECT_EQ(FailureOf([&] { SafeFiles::Relative(path); }), kInvalidPath)
        << path.value_or("absent");
  }
}

TEST(IsHash, TakesOnly64LowercaseDigits) {
  EXPECT_TRUE(SafeFiles::IsHash(HashOf("")));
  const std::vector<OptionalString> refused = {
      std::nullopt,         std::string(63, 'a'), std::string(65, 'a'),
      std::string(64, 'A'), std::string(64, 'g'), std::string(64, '\0')};
  for (const OptionalString& text : refused) {
    EXPECT_FALSE(SafeFiles::IsHash(text)) << text.value_or("absent");
  }
}

class SafeFilesTest : public testing::Test {
 protected:
  void ExpectOnlyTheOldTarget() {
    EXPECT_THAT(List(dir_.path()), ElementsAre("target"));
    EXPECT_EQ(ReadFile(target_), "old");
  }

  bool TargetMatches(int64_t size, const OptionalString& hash) {
    return SafeFiles::MatchesAsync(target_, size, hash, {});
  }

  const ScopedUmask umask_{002};
  const TempDir dir_;
  const std::string target_ = dir_ / "target";
};

TEST_F(SafeFilesTest, JoinCreatesNothing) {
  EXPECT_EQ(SafeFiles::Join(dir_ / "x/../base/", "a/b"), dir_ / "base/a/b");
  EXPECT_EQ(SafeFiles::Join("/", "no-such-entry"), "/no-such-entry");
  EXPECT_EQ(FailureOf([&] { SafeFiles::Join(dir_.path(), "../a"); }),
            kInvalidPath);
  EXPECT_THAT(List(dir_.path()), IsEmpty());
}

TEST_F(SafeFilesTest, LinksAreFoundOnEveryComponent) {
  const std::string link = dir_ / "link";
  MakeLink(link, "real");  // Dangling.
  const std::function<void()> operations[] = {
      [&] { SafeFiles::RejectLink(link); },
      [&] { SafeFiles::AssertNoLinks(link + "/"); },
      [&] { SafeFiles::AssertNoLinks(link + "/a/b"); },
      [&] { SafeFiles::Join(dir_.path(), "link/b"); },
      [&] { SafeFiles::Join(link + "/base", "b"); },
      [&] { SafeFiles::PrivateDirectory(link + "/a"); },
      [&] { SafeFiles::AtomicWrite(link, "x"); },
      [&] { SafeFiles::Replace(target_, link); },
      [&] { SafeFiles::MatchesAsync(link, 0, HashOf(""), {}); },
  };
  for (const auto& operation : operations) {
    EXPECT_EQ(FailureOf(operation), LinkMessage(link))
        << &operation - operations;
  }
  EXPECT_THAT(List(dir_.path()), ElementsAre("link"));

  MakeLink(dir_ / "real/deeper", ".");
  EXPECT_EQ(FailureOf([&] { SafeFiles::AssertNoLinks(link + "/deeper/a"); }),
            LinkMessage(link + "/deeper"));
  EXPECT_EQ(FailureOf([&] { SafeFiles::RejectLink(link + "/"); }),
            LinkMessage(link + "/"));
}

TEST_F(SafeFilesTest, LinkTestPassesOnlyWhatItCouldExamine) {
  WriteFile(target_, "");
  SafeFiles::RejectLink(target_ + "/below-a-file");
  EXPECT_THROW(SafeFiles::RejectLink(dir_ / std::string(300, 'a')),
               PathTooLongError);
  FileSystem::CreateDirectories(dir_ / "closed", 0600);
  EXPECT_THROW(
      WithoutPrivileges([&] { SafeFiles::RejectLink(dir_ / "closed/a"); }),
      AccessRightsError);
}

TEST_F(SafeFilesTest, PrivateDirectoryModes) {
  SafeFiles::PrivateDirectory(dir_ / "x/y/z/");
  EXPECT_EQ(ModeOf(dir_ / "x"), 0775);
  EXPECT_EQ(ModeOf(dir_ / "x/y"), 0775);
  EXPECT_EQ(ModeOf(dir_ / "x/y/z"), 0700);

  SafeFiles::PrivateDirectory(dir_ / "x");
  EXPECT_EQ(ModeOf(dir_ / "x"), 0775);

  WriteFile(target_, "");
  EXPECT_THAT(FailureOf<IoError>([&] { SafeFiles::PrivateDirectory(target_); }),
              HasSubstr("File exists: '" + target_));
  EXPECT_THROW(SafeFiles::PrivateDirectory(target_ + "/a/b"), IoError);
}

TEST_F(SafeFilesTest, AtomicWriteCreatesPrivateFileAndParent) {
  SafeFiles::AtomicWrite(dir_ / "a/b/file", "");
  EXPECT_EQ(ReadFile(dir_ / "a/b/file"), "");
  EXPECT_EQ(ModeOf(dir_ / "a"), 0775);
  EXPECT_EQ(ModeOf(dir_ / "a/b"), 0700);
  EXPECT_EQ(ModeOf(dir_ / "a/b/file"), 0600);
}

TEST_F(SafeFilesTest, AtomicWriteNeverTouchesTheOldFile) {
  WriteFile(target_, "old");
  File reader = File::OpenRead(target_);
  const ScopedUmask strict(0277);
  SafeFiles::AtomicWrite(target_, "new\0er"s);
  EXPECT_EQ(reader.ReadToEnd(), "old");
  EXPECT_EQ(ReadFile(target_), "new\0er"s);
  EXPECT_EQ(ModeOf(target_), 0400);
  EXPECT_THAT(List(dir_.path()), ElementsAre("target"));
}

TEST_F(SafeFilesTest, FailedAtomicWriteLeavesOnlyTheOldFile) {
  WriteFile(target_, "old");
  const auto write = [&] { SafeFiles::AtomicWrite(target_, "new"); };
  const std::pair<int, int> faults[] = {{SYS_flock, EWOULDBLOCK},
                                        {SYS_fsync, EIO},
                                        {SYS_close, EDQUOT},
                                        {SYS_rename, EACCES},
                                        {SYS_rename, EXDEV}};
  for (const auto& [call, error] : faults) {
    SCOPED_TRACE(call);
    EXPECT_THROW(WithFailingSyscall(call, error, write), IoError);
    ExpectOnlyTheOldTarget();
  }
}

TEST_F(SafeFilesTest, FailedProbeInTheCleanUpDoesNotHideAFailedWrite) {
  // The parent is new, so that nothing before the clean-up needs stat.
  const auto write = [&] { SafeFiles::AtomicWrite(dir_ / "new/file", "x"); };
  WithFailingSyscall(SYS_fsync, ENOSPC, [&] {
    EXPECT_THAT(FailureOf<Error>([&] { WithFailingStat(EIO, write); }),
                HasSubstr("No space left on device"));
  });
}

TEST_F(SafeFilesTest, AtomicWriteDoesNotTakeAShortWriteForSuccess) {
  WriteFile(target_, "old");
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  const rlimit two_bytes{2, saved.rlim_max};
  setrlimit(RLIMIT_FSIZE, &two_bytes);
  const std::string outcome =
      FailureOf<Error>([&] { SafeFiles::AtomicWrite(target_, "new"); });
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  EXPECT_THAT(outcome, HasSubstr("File too large"));
  ExpectOnlyTheOldTarget();
}

TEST_F(SafeFilesTest, AtomicWriteOverADirectoryIsAnIoError) {
  FileSystem::CreateDirectories(target_);
  EXPECT_THROW(SafeFiles::AtomicWrite(target_, "x"), IoError);
  EXPECT_THAT(List(dir_.path()), ElementsAre("target"));
}

TEST_F(SafeFilesTest, AtomicWriteGoesOnWithoutLocksOrFileSync) {
  WithFailingSyscall(SYS_flock, ENOLCK,
                     [&] { SafeFiles::AtomicWrite(target_, "unlocked"); });
  EXPECT_EQ(ReadFile(target_), "unlocked");

  // Only the directory's sync, after the rename, takes offence.
  WithFailingSyscall(SYS_fsync, EINVAL, [&] {
    EXPECT_EQ(FailureOf<IoError>([&] { SafeFiles::AtomicWrite(target_, "x"); }),
              "Не удалось сохранить каталог на диск.");
  });
  EXPECT_EQ(ReadFile(target_), "x");
}

TEST_F(SafeFilesTest, RefusedReplaceChangesNothing) {
  WriteFile(target_, "old");
  EXPECT_THROW(SafeFiles::Replace(target_, dir_ / "b", CancelledToken()),
               CancellationError);
  EXPECT_THROW(SafeFiles::Replace(dir_ / "a", target_), FileNotFoundError);
  EXPECT_THROW(SafeFiles::Replace(dir_.path(), target_), FileNotFoundError);
  ExpectOnlyTheOldTarget();
}

TEST_F(SafeFilesTest, ReplaceWorksAcrossFileSystems) {
  const TempDir elsewhere("/dev/shm");
  WriteFile(elsewhere / "source", "new");
  FileSystem::SetMode(elsewhere / "source", 0750);
  WriteFile(target_, "old");
  SafeFiles::Replace(elsewhere / "source", target_);
  EXPECT_EQ(ReadFile(target_), "new");
  EXPECT_EQ(ModeOf(target_), 0750);
  EXPECT_THAT(List(elsewhere.path()), IsEmpty());
}

TEST_F(SafeFilesTest, SyncDirectoryNeedsADirectory) {
  WriteFile(target_, "");
  for (const std::string& path : {target_, dir_ / "missing"}) {
    EXPECT_EQ(FailureOf<IoError>([&] { SafeFiles::SyncDirectory(path); }),
              "Не удалось открыть каталог для синхронизации.");
  }
}

TEST_F(SafeFilesTest, MatchesComparesSizeAndWholeContent) {
  WriteFile(target_, "abc");
  EXPECT_TRUE(TargetMatches(
      3, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  EXPECT_FALSE(TargetMatches(
      3, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
  EXPECT_FALSE(TargetMatches(3, std::nullopt));

  std::string content = Noise(300'000);
  WriteFile(target_, content);
  EXPECT_TRUE(TargetMatches(300'000, HashOf(content)));
  EXPECT_FALSE(TargetMatches(299'999, HashOf(content)));
  content.back() ^= 1;
  EXPECT_FALSE(TargetMatches(300'000, HashOf(content)));
}

TEST_F(SafeFilesTest, OnlyARegularFileMatchesEmptyContent) {
  WriteFile(dir_ / "file", "");
  FileSystem::CreateDirectories(dir_ / "directory");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  for (const std::string name : {"file", "directory", "fifo", "missing"}) {
    EXPECT_EQ(SafeFiles::MatchesAsync(dir_ / name, 0, HashOf(""), {}),
              name == "file")
        << name;
  }
}

TEST_F(SafeFilesTest, MatchesOpensTheFileLastWithASharedLock) {
  WriteFile(target_, "abc");
  {
    const File reader = File::OpenRead(target_);
    EXPECT_TRUE(TargetMatches(3, HashOf("abc")));
  }
  EXPECT_THROW(
      SafeFiles::MatchesAsync(target_, 3, HashOf("abc"), CancelledToken()),
      CancellationError);

  const File writer(target_, O_RDWR, File::Lock::kExclusive);
  EXPECT_FALSE(TargetMatches(4, HashOf("abc")));
  EXPECT_EQ(FailureOf<IoError>([&] { TargetMatches(3, HashOf("abc")); }),
            InUseMessage(target_));
}

}  // namespace
}  // namespace tdw::test
