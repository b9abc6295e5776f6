#include "foundation/platform/file_system.h"

#include <sys/syscall.h>

#include "foundation/testing/faults.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

class FileSystemTest : public testing::Test {
 protected:
  const TempDir dir_;
  const std::string path_ = dir_ / "entry";
};

TEST_F(FileSystemTest, OnlyWhatIsKnownToBeMissingIsAbsent) {
  WriteFile(path_, "");
  for (const auto exists :
       {FileSystem::FileExists, FileSystem::RegularFileExists,
        FileSystem::DirectoryExists}) {
    EXPECT_FALSE(exists(dir_ / "missing"));
    EXPECT_FALSE(exists(path_ + "/below-a-file"));
    const auto examine = [&] { exists(path_); };
    EXPECT_THROW(WithFailingStat(EIO, examine), IoError);
    EXPECT_THROW(WithFailingStat(ENOMEM, examine), IoError);
    EXPECT_THROW(WithFailingStat(EACCES, examine), AccessRightsError);
  }
}

TEST_F(FileSystemTest, FailedProbeDoesNotHideTheFailureItWasToExplain) {
  const std::pair<int, std::function<void()>> cases[] = {
      {SYS_mkdir, [&] { FileSystem::CreateDirectories(path_); }},
      {SYS_unlink, [&] { FileSystem::DeleteFile(path_); }},
  };
  for (const auto& [call, operation] : cases) {
    WithFailingSyscall(call, EROFS, [&] {
      EXPECT_EQ(FailureOf<Error>([&] { WithFailingStat(EIO, operation); }),
                PlatformMessage(EROFS, path_));
    });
  }
  WithFailingSyscall(SYS_unlink, EROFS,
                     [&] { EXPECT_NO_THROW(FileSystem::DeleteFile(path_)); });
}

TEST_F(FileSystemTest, MoveSparesADestinationThatCannotBeExamined) {
  FileSystem::CreateDirectories(dir_ / "source");
  FileSystem::CreateDirectories(path_);
  const auto move = [&] { FileSystem::MoveDirectory(dir_ / "source", path_); };
  WithFailingSyscall(SYS_renameat2, EINVAL, [&] {
    EXPECT_THROW(WithFailingSyscall(SYS_newfstatat, EIO, move), IoError);
  });
  EXPECT_THAT(List(dir_.path()), testing::ElementsAre("entry", "source"));
}

}  // namespace
}  // namespace tdw::test
