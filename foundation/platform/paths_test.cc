#include "foundation/platform/paths.h"

#include <filesystem>

#include "gtest/gtest.h"

namespace tdw::test {
namespace {

TEST(Paths, AbsoluteResolvesAsText) {
  const std::string here = std::filesystem::current_path();
  const std::pair<std::string, std::string> cases[] = {
      {"/", "/"},           {"//a///b", "/a/b"},
      {"/a/./b/", "/a/b/"}, {"/a/b/..", "/a"},
      {"/a/.", "/a"},       {"/../../a", "/a"},
      {"/a/../", "/"},      {"/a/.../b", "/a/.../b"},
      {".", here},          {"x/../y", Paths::Combine(here, "y")},
  };
  for (const auto& [path, absolute] : cases) {
    EXPECT_EQ(Paths::Absolute(path), absolute) << path;
  }
}

TEST(Paths, ParentEndsAtTheRoot) {
  EXPECT_EQ(Paths::Parent("/a/b"), "/a");
  EXPECT_EQ(Paths::Parent("/a/b/"), "/a");
  EXPECT_EQ(Paths::Parent("/a"), "/");
  EXPECT_EQ(Paths::Parent("/"), std::nullopt);
}

}  // namespace
}  // namespace tdw::test
