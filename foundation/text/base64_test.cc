/*
 * Pins down which Base64 spellings the decoder takes and which it refuses with a FormatError.
 */
#include "foundation/text/base64.h"

#include "foundation/platform/errors.h"
#include "gtest/gtest.h"

namespace tdw::test {
namespace {

using namespace std::string_literals;

// "Zh==" and "Zm9=" carry nonzero unused bits in their last digit, which must not change the
// result. The "s" suffix keeps the NUL that ends the bytes of "+/8A".
TEST(Base64, Decodes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {" \r\n", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9vYmFy", "foobar"},
      {"+/8A", "\xFB\xFF\0"s},
      {" Z\tm9v\r\nYg= = ", "foob"},
      {"Zh==", "f"},
      {"Zm9=", "fo"},
  };
  for (const auto& [text, bytes] : cases) {
    EXPECT_EQ(Base64::Decode(text), bytes) << text;
  }
}

// Several texts have a length divisible by four, so that something other than the length must
// refuse them: a digit after padding, the URL-safe alphabet, a vertical tab, a NUL or a letter
// outside ASCII.
TEST(Base64, RefusesAnythingElse) {
  const std::string texts[] = {"Zg",     "Zg=",    "Zm9v=",    "Z===",
                               "====",   "Z=g=",   "Zg==Zg==", "-_8A",
                               "Zm\v9v", "Zm9\0"s, "Zmя"};
  for (const std::string& text : texts) {
    EXPECT_THROW(Base64::Decode(text), FormatError) << text;
  }
}

}  // namespace
}  // namespace tdw::test
