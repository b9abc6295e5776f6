#include <unordered_set>

#include "foundation/boot_state.h"
#include "foundation/bundle_entry.h"
#include "foundation/launcher_manifest.h"
#include "foundation/record/record.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

LauncherManifest ManifestWith(std::optional<ReleaseFile> artifact) {
  return LauncherManifest(2, "launcher", "r", "1.0", "p", false, std::nullopt,
                          "s", std::move(artifact));
}

TEST(Record, TextForm) {
  EXPECT_EQ(BootState().ToString(),
            "BootState { Current = , Previous = , Booting = , Rejected =  }");
  EXPECT_EQ(
      BundleEntry("a", -1, "h", true).ToString(),
      "BundleEntry { Path = a, Size = -1, Sha256 = h, Executable = True }");
  EXPECT_EQ(
      ManifestWith(ReleaseFile("f", 0, "h", false, MakeArray<ChunkRef>({})))
          .ToString(),
      "LauncherManifest { SchemaVersion = 2, Kind = launcher, ReleaseId = r, "
      "Version = 1.0, Platform = p, Mandatory = False, Changelog = , "
      "ArtifactSignature = s, Artifact = ReleaseFile { Path = f, Size = 0, "
      "Sha256 = h, Executable = False, Chunks = ChunkRef[] } }");
}

TEST(Record, AbsentDiffersFromEmpty) {
  EXPECT_EQ(BootState(), BootState());
  EXPECT_NE(BootState(""), BootState());
  EXPECT_NE(BootState({}, {}, {}, MakeArray<std::string>({})), BootState());
}

TEST(Record, ArraysCompareByIdentityAndRecordsByValue) {
  const auto with_chunks = [](const Array<ChunkRef>& chunks) {
    return ManifestWith(ReleaseFile("f", 1, "h", true, chunks));
  };
  const auto chunks = MakeArray<ChunkRef>({ChunkRef("h", 1)});
  const std::unordered_set<LauncherManifest> set = {with_chunks(chunks)};
  EXPECT_TRUE(set.contains(with_chunks(chunks)));
  EXPECT_EQ(with_chunks(chunks).Hash(), set.begin()->Hash());
  EXPECT_NE(with_chunks(MakeArray(*chunks)), with_chunks(chunks));
  EXPECT_NE(ManifestWith(std::nullopt), with_chunks(chunks));
}

TEST(Record, ChangedCopyKeepsTheOtherMembers) {
  const auto rejected = MakeArray<std::string>({"r"});
  EXPECT_EQ(BootState("c", "p", {}, rejected).WithBooting("b"),
            BootState("c", "p", "b", rejected));
}

}  // namespace
}  // namespace tdw::test
