#include "foundation/delivery_json.h"

#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

using testing::ElementsAre;

std::optional<LauncherManifest> Parse(std::string_view document) {
  return DeliveryJson::Default().LauncherManifest.Parse(document);
}

// A document of `depth` levels, the root included.
std::string Nested(size_t depth) {
  return R"({"x":)" + std::string(depth - 1, '[') +
         std::string(depth - 1, ']') + "}";
}

TEST(DeliveryJson, ReadsKnownMembersAndSkipsTheRest) {
  const LauncherManifest manifest = Parse(R"({
    "artifact": {"path": "replaced", "executable": true},
    "artifact": {
      "chunks": [{"size": 3, "chunks": [[{}]], "sha256": "c"}, null],
      "extra": {"size": "none"}, "sha256": "f", "size": 3, "path": "p"},
    "artifactSignature": "s", "changelog": "log", "mandatory": true,
    "platform": "linux-x64", "version": "1.2", "releaseId": "r",
    "kind": "launcher", "schemaVersion": 2,
    "SchemaVersion": 7, "path": "root",
    "extra": {"kind": [1.5, 1e999, 99999999999999999999, null, {"version": 1}]}
  })")
                                        .value();
  const Array<ChunkRef> chunks = manifest.Artifact().value().Chunks();
  EXPECT_EQ(manifest, LauncherManifest(
                          2, "launcher", "r", "1.2", "linux-x64", true, "log",
                          "s", ReleaseFile("p", 3, "f", false, chunks)));
  EXPECT_THAT(*chunks, ElementsAre(ChunkRef("c", 3), std::nullopt));
}

TEST(DeliveryJson, NothingIsRequired) {
  const LauncherManifest empty(0, {}, {}, {}, {}, false, {}, {}, {});
  EXPECT_EQ(Parse(R"({"artifact":null})"), empty);
  EXPECT_EQ(Parse(Nested(64)), empty);
  EXPECT_EQ(Parse(" null "), std::nullopt);
}

TEST(DeliveryJson, RefusesMalformedDocumentsEvenWhereItSkips) {
  const std::string documents[] = {
      "",
      "\xEF\xBB\xBF{}",
      R"({"mandatory":null})",
      R"({"mandatory":"true"})",
      R"({"schemaVersion":2147483648})",
      R"({"artifact":[]})",
      R"({"artifact":{"chunks":{}}})",
      R"({"x":[1,]})",
      R"({"x":"\uD800"})",
      Nested(65),
      Nested(1'000'000),
  };
  for (const std::string& document : documents) {
    EXPECT_THROW(Parse(document), JsonError) << document.substr(0, 80);
  }
}

}  // namespace
}  // namespace tdw::test
