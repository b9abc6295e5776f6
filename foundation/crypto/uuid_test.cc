#include "foundation/crypto/uuid.h"

#include <set>

#include "gmock/gmock.h"

namespace tdw::test {
namespace {

TEST(Uuid, IsAFreshVersion4Identifier) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string uuid = Uuid::New();
    EXPECT_THAT(uuid, testing::MatchesRegex(
                          "[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}"));
    EXPECT_TRUE(seen.insert(uuid).second);
  }
}

}  // namespace
}  // namespace tdw::test
