/*
 * Checks decoding by byte-order mark, and encoding by locale variables that each case sets for its
 * own duration.
 */
#include "foundation/text/text_encoding.h"

#include "foundation/testing/faults.h"
#include "gtest/gtest.h"

namespace tdw::test {
namespace {

using namespace std::string_literals;

// The damaged inputs include a cut-off three-byte sequence, which yields one U+FFFD, and an
// overlong pair, which yields two. Among the wide ones are a lead surrogate without its trail, an
// odd last byte and the UTF-32 value 0x110000, one past the last code point.
TEST(TextEncoding, MarkSelectsTheEncodingAndDamageIsReplaced) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"я😀", "я😀"},
      {"\xEF\xBB\xBFя", "я"},
      {"\xFF\xFE\x4F\x04\x3D\xD8\x00\xDE"s, "я😀"},
      {"\xFE\xFF\x04\x4F\xD8\x3D\xDE\x00"s, "я😀"},
      {"\xFF\xFE\0\0\x00\xF6\x01\x00"s, "😀"},
      {"\0\0\xFE\xFF\x00\x01\xF6\x00"s, "😀"},
      {"x\xE2\x82y\xFF", "x\uFFFDy\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},
      {"\xFF\xFE\x3D\xD8x\0y"s, "\uFFFDx\uFFFD"},
      {"\xFF\xFE\0\0\0\0\x11\0"s, "\uFFFD"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(TextEncoding::Decode(bytes), text)
        << testing::PrintToString(bytes);
  }
}

// The "C" case shows that a variable without a character set ends the search, whereas a blank one
// is passed over. Unknown and empty names must both leave the text in UTF-8.
TEST(TextEncoding, FirstLocaleVariableNamesTheCharacterSet) {
  const struct {
    std::optional<std::string> all, messages, lang;
    std::string encoded;
  } cases[] = {
      {{}, {}, {}, "Да!"},
      {{}, {}, "ru_RU.KOI8-R", "\xE4\xC1!"},
      {" ", "ru_RU.CP1251@x", "ru_RU.KOI8-R", "\xC4\xE0!"},
      {"C", "ru_RU.CP1251", {}, "Да!"},
      {"en_US.ISO-8859-1", {}, {}, "\?\?!"},
      {"ru_RU.unheard-of", {}, {}, "Да!"},
      {"ru_RU.", {}, {}, "Да!"},
      {"C.utf8", {}, {}, "Да!"},
  };
  for (const auto& c : cases) {
    const ScopedVariable all("LC_ALL", c.all);
    const ScopedVariable messages("LC_MESSAGES", c.messages);
    const ScopedVariable lang("LANG", c.lang);
    EXPECT_EQ(TextEncoding::EncodeForLocale("Да!"), c.encoded) << &c - cases;
  }
}

}  // namespace
}  // namespace tdw::test
