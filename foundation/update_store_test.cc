#include "foundation/update_store.h"

#include <fcntl.h>

#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

class BootStateStoreTest : public testing::Test {
 protected:
  const TempDir dir_;
  const std::string path_ = dir_ / "state.json";
  const UpdateStore store_{"", "", "", dir_.path()};
};

TEST_F(BootStateStoreTest, NoStateReadsAsTheEmptyState) {
  EXPECT_EQ(store_.ReadState(), BootState());
  WriteFile(path_, "null");
  EXPECT_EQ(store_.ReadState(), BootState());
  FileSystem::DeleteFile(path_);
  FileSystem::CreateDirectories(path_);
  EXPECT_EQ(store_.ReadState(), BootState());
}

TEST_F(BootStateStoreTest, RejectCurrentRollsBackByOneUpdate) {
  const struct {
    std::string before, current_after, rejected_after;
  } cases[] = {
      {"{}", "null", "[]"},
      {R"({"current":"V","previous":"P","booting":"X"})", R"("P")", R"(["V"])"},
      {R"({"previous":"P","booting":"X"})", R"("P")", "[]"},
      {R"({"current":"V","previous":"V"})", R"("V")", R"(["V"])"},
      {R"({"current":""})", "null", R"([""])"},
      {R"({"current":"B","rejected":["A","B","A"]})", "null", R"(["A","B"])"},
      {R"({"current":"a","rejected":["B","A","B"]})", "null",
       R"(["B","A","a"])"},
      {R"({"rejected":[null,"",null]})", "null", R"([null,""])"},
  };
  for (const auto& c : cases) {
    WriteFile(path_, c.before);
    store_.RejectCurrent();
    EXPECT_EQ(ReadFile(path_),
              R"({"current":)" + c.current_after +
                  R"(,"previous":null,"booting":null,"rejected":)" +
                  c.rejected_after + "}")
        << c.before;
  }
}

TEST_F(BootStateStoreTest, DamagedStateIsLeftAsItIs) {
  WriteFile(path_, "{broken");
  EXPECT_THROW(store_.RejectCurrent(), JsonError);
  EXPECT_EQ(ReadFile(path_), "{broken");
}

TEST_F(BootStateStoreTest, LinkIsNeitherReadNorWritten) {
  WriteFile(dir_ / "real", "would be a JSON error");
  MakeLink(path_, "real");
  EXPECT_EQ(FailureOf([&] { store_.ReadState(); }), LinkMessage(path_));
  EXPECT_EQ(FailureOf([&] { store_.SaveState(BootState()); }),
            LinkMessage(path_));
  EXPECT_EQ(ReadFile(path_), "would be a JSON error");
}

TEST_F(BootStateStoreTest, ExclusiveLockFailsTheRead) {
  store_.SaveState(BootState("V"));
  const File holder(path_, O_RDONLY, File::Lock::kExclusive);
  EXPECT_EQ(FailureOf<IoError>([&] { store_.ReadState(); }),
            InUseMessage(path_));
}

}  // namespace
}  // namespace tdw::test
