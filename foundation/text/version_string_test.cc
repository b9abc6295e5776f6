/*
 * Lists version strings at the edges of the syntax, valid and invalid.
 */
#include "foundation/text/version_string.h"

#include "gtest/gtest.h"

namespace tdw::test {
namespace {

using namespace std::string_literals;

TEST(VersionString, Syntax) {
  // The last entry has NULs after the space in one component and directly after the digit in the
  // other.
  const std::string valid[] = {
      "0.7.8",           "1.2.3.4",      "1.+2",
      "-0.-00",          "2147483647.0", "000000000000000007.1",
      " 1\t.\r\n+2\v\f", "1 \0\0.2\0"s};
  for (const std::string& text : valid) {
    EXPECT_TRUE(VersionString::IsValid(text)) << text;
  }
  // "1.2147483648" is one above the limit, while "1.4294967296" no longer fits 32 bits. The
  // no-break space and the Arabic digit show that just ASCII counts, and "1.2\0 " that nothing may
  // follow the NULs.
  const std::string invalid[] = {
      "",          "1",         "1.",    ".1",           "1..2",         "1.0a",
      "1.0-beta",  "1.2.3.4.5", "1.-1",  "1.2147483648", "1.4294967296", "1. ",
      "1.+",       "1.+ 2",     "1.2 3", "1.+-0",        "1.--0",        "1.٢",
      "1.\u00A02", "1.2\0 "s,   "1.\0"s};
  for (const std::string& text : invalid) {
    EXPECT_FALSE(VersionString::IsValid(text)) << text;
  }
  EXPECT_FALSE(VersionString::IsValid(std::nullopt));
}

}  // namespace
}  // namespace tdw::test
