#include "tools/packer.h"

#include "foundation/bundle.h"
#include "foundation/platform/file_system.h"
#include "foundation/testing/bundle_draft.h"
#include "foundation/testing/faults.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

struct Input {
  Input() {
    WriteFile(options.bootstrap, std::string(100, 'i'));
    WriteFile(dir / "build/run", "program");
    FileSystem::SetMode(dir / "build/run", 0755);
  }

  void Add(const std::string& path) const {
    WriteFile(dir / "build/" + path, "");
  }

  const TempDir dir;
  Packer::Options options{dir / "image", dir / "build/", "run", "1.2.3"};
};

TEST(Packer, OutputUnpacksToTheSameBuild) {
  const ScopedUmask umask(022);
  const Input input;
  const std::string data(300'000, 'd');
  WriteFile(input.dir / "build/lib/данные", data);
  input.Add("empty");
  const std::string output = input.dir / "packed";
  Packer::PackToFile(input.options, output);

  const std::string packed = ReadFile(output);
  EXPECT_THAT(packed, StartsWith(std::string(100, 'i') + "PK"));
  EXPECT_THAT(packed, HasSubstr("TDRVER=1.2.3;"));
  EXPECT_LT(packed.size(), data.size());
  EXPECT_EQ(ModeOf(output), 0755);

  const ExtractedBundle bundle =
      Bundle::ExtractAsync(output, input.dir / "payloads", "linux-x64", {});
  EXPECT_EQ(bundle.Manifest, BundleManifest(1, "1.2.3", "linux-x64", "run",
                                            bundle.Manifest.Files()));
  EXPECT_THAT(
      *bundle.Manifest.Files(),
      ElementsAre(BundleEntry("empty", 0, HashOf(""), false),
                  BundleEntry("lib/данные", 300'000, HashOf(data), false),
                  BundleEntry("run", 7, HashOf("program"), true)));
}

TEST(Packer, OutputDoesNotDependOnTheClock) {
  const Input input;
  const std::string here = Packer::Pack(input.options);
  const ScopedVariable zone("TZ", "XYZ-7:13");
  tzset();
  EXPECT_EQ(Packer::Pack(input.options), here);
}

TEST(Packer, BadInputIsExplainedAndLeavesTheOldOutput) {
  const std::pair<std::string, std::function<void(Input&)>> cases[] = {
      {"'1' is not a version", [](Input& i) { i.options.version = "1"; }},
      {"'x' is not an executable",
       [](Input& i) { i.options.entry_point = "x"; }},
      {"'run' is not an executable",
       [](Input& i) { FileSystem::SetMode(i.dir / "build/run", 0644); }},
      {"too short", [](Input& i) { WriteFile(i.options.bootstrap, "x"); }},
      {"already carries",
       [](Input& i) { WriteFile(i.options.bootstrap, Carrying("")); }},
      {"No such file",
       [](Input& i) { i.options.build_directory += "missing"; }},
      {"'link' is not a regular file",
       [](Input& i) { MakeLink(i.dir / "build/link", "run"); }},
      {"'aux.txt' is not allowed", [](Input& i) { i.Add("aux.txt"); }},
      {"'\xFF' is not allowed", [](Input& i) { i.Add("\xFF"); }},
      {"'bundle.json' is not allowed", [](Input& i) { i.Add("bundle.json"); }},
      {"would refuse this build", [](Input& i) { i.Add("RUN"); }},
  };
  for (const auto& [message, spoil] : cases) {
    Input input;
    spoil(input);
    WriteFile(input.dir / "packed", "old");
    EXPECT_THAT(FailureOf<std::exception>([&] {
                  Packer::PackToFile(input.options, input.dir / "packed");
                }),
                HasSubstr(message));
    EXPECT_EQ(ReadFile(input.dir / "packed"), "old");
  }
}

}  // namespace
}  // namespace tdw::test
