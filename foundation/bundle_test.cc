/*
 * Extracts builds from a file that carries an archive between a 64-byte prefix and a 56-byte
 * trailer, and checks what is left on disk. The fixture writes such a source and derives from the
 * archive's hash the directory where the build must appear. Tests then damage the source, the
 * target or the system calls and look at the root directory: it may hold a complete build, or one
 * moved aside, but no half-written one under the final name. One test kills a child process at
 * each system call in turn.
 */
#include "foundation/bundle.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "foundation/archive/bundle_trailer.h"
#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/testing/bundle_draft.h"
#include "foundation/testing/faults.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

class BundleTest : public testing::Test {
 protected:
  // The draft already holds the program "run"; these two add a nested path with a non-ASCII name
  // and an empty file.
  BundleTest() {
    draft_.Add("lib/deep/данные", data_);
    draft_.Add("empty");
    WriteSource();
  }

  // Must run again after a change to draft_, because a different archive has a different hash and
  // so name_ and build_ change too.
  void WriteSource() {
    const std::string archive = draft_.Archive();
    WriteFile(source_, Carrying(archive));
    name_ = HashOf(archive);
    build_ = root_ + "/" + name_;
  }

  ExtractedBundle Extract(const CancellationToken& token = {}) {
    return Bundle::ExtractAsync(source_, root_, "linux-x64", token);
  }

  void ExpectCompleteBuild() {
    // An ASSERT leaves only this function, so the calling test goes on after a failure here.
    ASSERT_THAT(List(build_), ElementsAre("empty", "lib", "run"));
    EXPECT_EQ(ReadFile(build_ + "/run"), "program");
    // EXPECT_TRUE keeps the 140,000 bytes out of the failure message.
    EXPECT_TRUE(ReadFile(build_ + "/lib/deep/данные") == data_);
    // Only the file marked executable gets the execute bit, and group and others get nothing.
    EXPECT_EQ(ModeOf(build_ + "/run"), 0700);
    EXPECT_EQ(ModeOf(build_ + "/lib/deep/данные"), 0600);
    EXPECT_EQ(ModeOf(build_ + "/empty"), 0600);
  }

  // Extracts in a child process and kills it on entering its `count`th system
  // call. False when it finished before that.
  bool ExtractAndKillAt(int count) {
    const pid_t child = fork();
    if (child == 0) {
      // _exit ends the child without running the exit handlers and static destructors inherited
      // from the test process. Code 2 means that tracing failed, 1 that the extraction did.
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
      // Stops the child until the parent is ready, so the count starts at the same point every
      // time.
      raise(SIGSTOP);
      _exit(FailureOf<std::exception>([&] { Extract(); }) == kOk ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child stops on entering and on leaving each call.
    for (int stop = 1; stop < 2 * count && WIFSTOPPED(status); ++stop) {
      // A count of 3 resumes the child five times: enter, leave, enter, leave, enter. The last
      // argument is the signal to deliver; null delivers none, which drops the SIGSTOP.
      ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
      waitpid(child, &status, 0);
    }
    if (!WIFSTOPPED(status)) {
      // The child ended by itself, so the extraction must have succeeded.
      EXPECT_EQ(status, 0);
      return false;
    }
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that it cannot touch the files while the caller
    // inspects them.
    waitpid(child, &status, 0);
    return true;
  }

  // Members are built in the order of declaration: the umask is set before any file is made, and
  // dir_ exists before the paths that use it. With 022, a directory created with mode 0777 gets
  // 0755, the mode the first test expects of "lib/deep".
  const ScopedUmask umask_{022};
  const TempDir dir_;
  const std::string source_ = dir_ / "source";
  const std::string root_ = dir_ / "payloads";
  const std::string data_ = Noise(140'000);
  BundleDraft draft_;
  std::string name_;
  std::string build_;
};

TEST_F(BundleTest, UnpacksIntoTheDirectoryOfTheArchiveDigest) {
  const ExtractedBundle bundle = Extract();
  EXPECT_EQ(bundle.Directory, build_);
  EXPECT_EQ(*bundle.Manifest.Files(), draft_.files);
  // A single name also shows that no temporary directory stayed behind.
  EXPECT_THAT(List(root_), ElementsAre(name_));
  ExpectCompleteBuild();
  EXPECT_EQ(ModeOf(root_), 0700);
  EXPECT_EQ(ModeOf(build_), 0700);
  EXPECT_EQ(ModeOf(build_ + "/lib/deep"), 0755);
}

TEST_F(BundleTest, BadSourceIsRefusedBeforeAnythingIsWritten) {
  const std::string good = ReadFile(source_);
  // The trailer's 56 bytes are an 8-byte format mark, the offset, the length and a 32-byte digest.
  const size_t trailer = good.size() - 56;
  const auto flipped = [&](size_t offset) {
    std::string bytes = good;
    bytes[offset] ^= 0x20;
    return bytes;
  };
  // Keeps the bytes before the trailer and puts a new trailer with a dummy digest behind them. The
  // expected message is about the size, so the size must be judged before the digest.
  const auto declaring = [&](int64_t offset, uint64_t length) {
    return good.substr(0, trailer) +
           BundleTrailer{offset, length, std::string(32, 'x')}.Encode();
  };
  const auto manifest = [](std::string name, std::string text) {
    return Carrying(WriteZip({{name, text}}));
  };
  const std::string wrong_size = "Неверный размер пакета.";
  const std::string damaged = "Встроенный пакет повреждён.";
  // The rows sit on the limits. A source of 55 bytes is one short of a trailer. An offset of
  // trailer + 1 with length UINT64_MAX adds up to exactly trailer in 64 bits, so a wrapping sum
  // would look right. A manifest of 2^20 + 1 bytes is too large, while one of 2^20 bytes is read
  // and found to be null.
  const std::pair<std::string, std::string> cases[] = {
      {"", "Отсутствует встроенный пакет."},
      {good.substr(trailer + 1), "Отсутствует встроенный пакет."},
      {flipped(trailer), "Неизвестный формат пакета."},
      {flipped(trailer + 7), "Неизвестный формат пакета."},
      {good.substr(trailer), wrong_size},
      {declaring(63, trailer - 63), wrong_size},
      {declaring(INT64_MIN, 0), wrong_size},
      {declaring(INT64_MAX, 0), wrong_size},
      {declaring(trailer + 1, UINT64_MAX), wrong_size},
      {declaring(64, trailer - 65), wrong_size},
      {declaring(64, trailer - 63), wrong_size},
      {flipped(64), damaged},
      {flipped(good.size() - 1), damaged},
      {Carrying(""), "no end-of-central-directory record"},
      {manifest("Bundle.json", "{}"), "Манифест пакета отсутствует."},
      {manifest("a/bundle.json", "{}"), "Манифест пакета отсутствует."},
      {manifest("bundle.json", "null" + std::string((1 << 20) - 3, ' ')),
       "Манифест пакета слишком велик."},
      {manifest("bundle.json", "null" + std::string((1 << 20) - 4, ' ')),
       "Манифест пакета пуст."},
      {manifest("bundle.json", "\xEF\xBB\xBF{}"), "Несовместимый пакет."},
  };
  for (const auto& c : cases) {
    WriteFile(source_, c.first);
    EXPECT_THAT(FailureOf([&] { Extract(); }), HasSubstr(c.second))
        << &c - cases;
  }
  WriteFile(source_, manifest("bundle.json", ""));
  EXPECT_THROW(Extract(), JsonError);
  // Not even the root directory has been created.
  EXPECT_THAT(List(dir_.path()), ElementsAre("source"));
}

TEST_F(BundleTest, ArchiveMayHaveUpTo512MiB) {
  const auto outcome = [&](uint64_t length) {
    File file(source_, O_RDWR | O_TRUNC, File::Lock::kNone);
    // Seeking past the end of the emptied file leaves a hole, so half a gibibyte need not be
    // written. The dummy digest does not matter, because reading the trailer checks only its
    // fields.
    file.Seek(64 + length);
    file.Write(BundleTrailer{64, length, std::string(32, 'x')}.Encode(), {});
    return FailureOf([&] { BundleTrailer::Read(file, {}); });
  };
  EXPECT_EQ(outcome(536'870'912), kOk);
  EXPECT_EQ(outcome(536'870'913), "Неверный размер пакета.");
}

TEST_F(BundleTest, UnusableSourceIsThePlatformsError) {
  {
    // The lock lasts until the end of this block; the cases after it need the file unlocked.
    const File holder(source_, O_RDONLY, File::Lock::kExclusive);
    EXPECT_EQ(FailureOf<IoError>([&] { Extract(); }), InUseMessage(source_));
  }
  FileSystem::DeleteFile(source_);
  EXPECT_THROW(Extract(), FileNotFoundError);
  FileSystem::CreateDirectories(source_);
  EXPECT_THROW(Extract(), AccessRightsError);
}

TEST_F(BundleTest, LinksAreRefusedOnEveryPath) {
  Extract();
  for (const std::string& path : {build_, root_, source_}) {
    // Nothing in the loop restores an earlier path, yet each message must name the link made last.
    ReplaceByLink(path);
    EXPECT_EQ(FailureOf([&] { Extract(); }), LinkMessage(path));
  }
}

TEST_F(BundleTest, IntactDirectoryIsReusedAsItIs) {
  Extract();
  // Empty directories and changed modes do not count as damage; the mode set here must survive the
  // second call.
  FileSystem::CreateDirectories(build_ + "/extra/directories");
  FileSystem::SetMode(build_ + "/run", 0640);
  EXPECT_EQ(Extract().Directory, build_);
  EXPECT_THAT(List(root_), ElementsAre(name_));
  EXPECT_EQ(ModeOf(build_ + "/run"), 0640);
}

TEST_F(BundleTest, DamagedDirectoryIsMovedAsideAndUnpackedAgain) {
  const std::string empty = build_ + "/empty";
  // Returns the path it has just cleared, so a case can put something else there in the same
  // expression.
  const auto without_empty = [&] {
    FileSystem::DeleteFile(empty);
    return empty;
  };
  // "prograM" keeps the length and changes only the content. A link to /dev/null would read as an
  // empty file, just like the one it replaces, so the kind of file has to be checked. A FIFO
  // without a writer would block a plain open for reading.
  const std::function<void()> damages[] = {
      [&] { WriteFile(build_ + "/run", "prograM"); },
      [&] { WriteFile(build_ + "/.hidden", ""); },
      [&] { WriteFile(build_ + "/lib/deep/new/run", "program"); },
      [&] { WriteFile(build_ + "/RUN", "program"); },
      [&] { MakeLink(build_ + "/lib/link", "deep"); },
      [&] { without_empty(); },
      [&] { FileSystem::CreateDirectories(without_empty()); },
      [&] { mkfifo(without_empty().c_str(), 0600); },
      [&] { MakeLink(without_empty(), "/dev/null"); },
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(&damage - damages);
    // Each round starts without a root, so exactly one directory moved aside is expected below.
    FileSystem::DeleteTree(root_);
    Extract();
    damage();
    Extract();
    EXPECT_THAT(
        List(root_),
        ElementsAre(name_, MatchesRegex(name_ + "\\.corrupt-[0-9a-f]{32}")));
    ExpectCompleteBuild();
  }
}

TEST_F(BundleTest, CheckThatCannotFinishLeavesTheDirectoryInPlace) {
  Extract();
  // A check cut short must throw, because an answer of "does not match" would get an intact build
  // moved aside.
  EXPECT_THROW(
      Bundle::ExistingMatchesAsync(build_, draft_.Manifest(), CancelledToken()),
      CancellationError);
  // Mode 0300 allows entering the directory but not listing it. Root ignores such modes, so the
  // extraction runs without privileges.
  FileSystem::CreateDirectories(build_ + "/closed", 0300);
  EXPECT_THROW(WithoutPrivileges([&] { Extract(); }), AccessRightsError);
  EXPECT_THAT(List(root_), ElementsAre(name_));
  // Lets the directory be listed again when the temporary tree is removed.
  FileSystem::SetMode(build_ + "/closed", 0700);
}

TEST_F(BundleTest, DamagedEntryLeavesNoPartialDirectory) {
  draft_.Add("lib/last", "good");
  const std::pair<std::string, std::string> cases[] = {
      {"evil", "Файл пакета повреждён: lib/last"},
      {"evil and longer", "Файл пакета повреждён: lib/last"},
      {"go", "Загрузка оборвалась."},
  };
  for (const auto& [content, message] : cases) {
    draft_.items.back().content = content;
    // The archive still declares the 4 bytes of "good", so the fault shows only while unpacking:
    // by the digest for "evil", by the length for the other two.
    draft_.items.back().declared_length = 4;
    WriteSource();
    EXPECT_EQ(FailureOf([&] { Extract(); }), message);
    EXPECT_THAT(List(root_), IsEmpty());
  }
}

TEST_F(BundleTest, BuildThatMissedTheDiskIsNotPutInPlace) {
  // Both calls have to occur in an extraction; if one were dropped, its round would not throw.
  for (const int call : {SYS_fdatasync, SYS_fsync}) {
    EXPECT_THROW(WithFailingSyscall(call, EIO, [&] { Extract(); }), IoError);
    EXPECT_THAT(List(root_), IsEmpty());
  }
}

TEST_F(BundleTest, FileInTheDirectorysPlaceIsKept) {
  WriteFile(build_, "in the way");
  EXPECT_THROW(Extract(), IoError);
  // Only a directory is moved aside. A plain file stops the extraction, and neither a renamed copy
  // nor a temporary directory is left.
  EXPECT_THAT(List(root_), ElementsAre(name_));
  EXPECT_EQ(ReadFile(build_), "in the way");
}

TEST_F(BundleTest, MoveNeverReplacesWithOrWithoutTheKernelsHelp) {
  FileSystem::CreateDirectories(dir_ / "a");
  FileSystem::CreateDirectories(dir_ / "b");
  const auto move = [&] { FileSystem::MoveDirectory(dir_ / "a", dir_ / "b"); };
  // "b" is empty, and a plain rename would silently replace an empty directory. EINVAL stands for
  // a file system without the no-replace flag, so the fallback must refuse as well.
  EXPECT_THROW(move(), IoError);
  EXPECT_THROW(WithFailingSyscall(SYS_renameat2, EINVAL, move), IoError);

  WithFailingSyscall(SYS_renameat2, EINVAL, [&] { Extract(); });
  ExpectCompleteBuild();
}

TEST_F(BundleTest, KillAtAnyPointNeverLeavesAnIncompleteBuildInPlace) {
  // Gets one-time initialisations done, so that all children count alike.
  Extract();
  FileSystem::DeleteTree(root_);

  int interrupted_unpackings = 0;
  // Each round kills one system call later, until a child finishes before its turn comes.
  for (int call = 1; ExtractAndKillAt(call); ++call) {
    SCOPED_TRACE(call);
    // The child died before it had created the root, so there is nothing to check.
    if (!FileSystem::DirectoryExists(root_)) continue;
    if (FileSystem::DirectoryExists(build_)) {
      ExpectCompleteBuild();
    } else if (!List(root_).empty()) {
      ++interrupted_unpackings;
    }
    // What the killed child left behind must not hinder the next extraction.
    Extract();
    ExpectCompleteBuild();
    FileSystem::DeleteTree(root_);
  }
  // Guards against a loop that passes without ever hitting the unpacking itself.
  EXPECT_GT(interrupted_unpackings, 10);
}

}  // namespace
}  // namespace tdw::test
