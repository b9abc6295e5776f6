/*
 * Pins down how the three JSON documents are read and written, down to the byte. Documents go
 * through Parse or ParseAsync and are compared with records, and Write must give back the exact
 * text. Failures are compared by message, since the path, line and byte in it are part of the
 * contract. Tables of cases carry most of the checks, and a failing row prints its document where
 * the loop streams it.
 */
#include "foundation/bundle_json.h"

#include "foundation/testing/faults.h"
#include "foundation/testing/matchers.h"
#include "foundation/testing/streams.h"

namespace tdw::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::StartsWith;

const BundleJson& Json() { return BundleJson::Default(); }

// Gives the message of the JsonError that parsing raises, so the tests can compare the whole text.
std::string ManifestFailure(std::string_view document) {
  return FailureOf<JsonError>([&] { Json().BundleManifest.Parse(document); });
}

TEST(BundleJson, ManifestSurvivesARoundTrip) {
  // The extremes are deliberate: a negative schema, an empty string, the largest int64 and a null
  // in the list must all come back unchanged.
  const std::string document =
      R"({"schema":-1,"version":"1.2","platform":"","entryPoint":"run",)"
      R"("files":[{"path":"run","size":9223372036854775807,"sha256":"h",)"
      R"("executable":true},null]})";
  const BundleManifest manifest = Json().BundleManifest.Parse(document).value();
  // The files are passed back in from the parsed manifest itself, so this line proves nothing
  // about them; the next check does.
  EXPECT_EQ(manifest, BundleManifest(-1, "1.2", "", "run", manifest.Files()));
  EXPECT_THAT(
      *manifest.Files(),
      ElementsAre(BundleEntry("run", INT64_MAX, "h", true), std::nullopt));
  EXPECT_EQ(Json().BundleManifest.Write(manifest), document);
}

TEST(BundleJson, ReadsReceipts) {
  // Members arrive in the reverse of the record's order, and an escaped plus sign stands next to a
  // bare slash.
  EXPECT_EQ(Json().UpdateReceipt.Parse(
                R"({"manifestSignature":"c","manifestSha256":"b",)"
                R"("manifestBase64":"a\u002B/="})"),
            UpdateReceipt("a+/=", "b", "c"));
}

TEST(BundleJson, DefaultsAndRepeats) {
  // Absent and null members both give the empty value. Names are compared after unescaping, and
  // the last of two equal members wins, even when it is null.
  const std::pair<std::string, std::optional<BootState>> cases[] = {
      {" null\r\n", std::nullopt},
      {"{}", BootState()},
      {R"({"current":null,"rejected":null})", BootState()},
      {R"({"\u0063urrent":"\uD83D\uDE00"})", BootState("😀")},
      {R"({"booting":"a","previous":"","booting":"b"})",
       BootState({}, "", "b")},
      {R"({"rejected":["a"],"rejected":null})", BootState()},
  };
  for (const auto& [document, state] : cases) {
    EXPECT_EQ(Json().BootState.Parse(document), state) << document;
  }
  // The second list replaces the first as a whole: one entry remains, and its size is 0, not the 1
  // read earlier.
  EXPECT_THAT(
      *Json()
           .BundleManifest.Parse(R"({"files":[{"size":1},null],"files":[{}]})")
           ->Files(),
      ElementsAre(BundleEntry({}, 0, {}, false)));
}

TEST(BundleJson, UnknownMemberIsNamedWithItsRecord) {
  // Names match by exact case, so 'Schema' is not 'schema'.
  EXPECT_EQ(ManifestFailure(R"({"Schema":1})"),
            "The JSON member 'Schema' does not belong to BundleManifest.");
  // The name is unescaped first, then its NUL is escaped again for the message.
  EXPECT_EQ(ManifestFailure(R"({"files":[{"m\u006Fde\u0000":1}]})"),
            "The JSON member 'mode\\u0000' does not belong to BundleEntry.");
}

TEST(BundleJson, OtherErrorsNamePathLineAndByte) {
  // Bytes count from 1 and start again on each line. In {"schema":"1"} the brace, the quoted name
  // and the colon take 10 bytes, so the bad value is at byte 11. A broken document stays at path
  // $, while a value of the wrong kind or range is named by its member.
  const std::pair<std::string, std::string> cases[] = {
      {"", "$, line 1, byte 1"},
      {"[]", "$, line 1, byte 1"},
      {" 1", "$, line 1, byte 2"},
      {"\xEF\xBB\xBF{}", "$, line 1, byte 1"},
      {"{}{}", "$, line 1, byte 3"},
      {"{}\0junk"s, "$, line 1, byte 3"},
      {"null x", "$, line 1, byte 6"},
      {"{/**/}", "$, line 1, byte 2"},
      {R"({"schema":1,})", "$, line 1, byte 13"},
      {R"({"schema":1)", "$, line 1, byte 12"},
      {R"({"schema":01})", "$, line 1, byte 12"},
      {R"({"schema":"1"})", "$.schema, line 1, byte 11"},
      {R"({"schema":1.0})", "$.schema, line 1, byte 11"},
      {R"({"schema":1e0})", "$.schema, line 1, byte 11"},
      {R"({"schema":1e99999})", "$.schema, line 1, byte 17"},
      {R"({"schema":null})", "$.schema, line 1, byte 11"},
      {R"({"schema":true})", "$.schema, line 1, byte 11"},
      {R"({"schema":2147483648})", "$.schema, line 1, byte 11"},
      {R"({"schema":-2147483649})", "$.schema, line 1, byte 11"},
      {R"({"version":1})", "$.version, line 1, byte 12"},
      {R"({"version":"\uD800"})", "$.version, line 1, byte 19"},
      {R"({"version":"\uDC00"})", "$.version, line 1, byte 18"},
      {"{\"version\":\"\xFF\"}", "$.version, line 1, byte 13"},
      {"{\"version\":\"\t\"}", "$.version, line 1, byte 13"},
      {R"({"files":{}})", "$.files, line 1, byte 10"},
      {R"({"files":[null,[]]})", "$.files[1], line 1, byte 16"},
      {R"({"files":[{"executable":1}]})",
       "$.files[0].executable, line 1, byte 25"},
      {R"({"files":[{"executable":null}]})",
       "$.files[0].executable, line 1, byte 25"},
      {R"({"files":[{"size":9223372036854775808}]})",
       "$.files[0].size, line 1, byte 19"},
      {R"({"files":[{"size":-9223372036854775809}]})",
       "$.files[0].size, line 1, byte 19"},
      {"{\"files\":[{},\n{\"size\":1,\n \"path\" : 2}]}",
       "$.files[1].path, line 3, byte 11"},
  };
  for (const auto& [document, place] : cases) {
    EXPECT_THAT(ManifestFailure(document),
                StartsWith("Invalid JSON at " + place + ": "))
        << document;
  }
  // The full message is compared, which shows that the text before the bad byte is not repeated in
  // it.
  EXPECT_EQ(ManifestFailure("{\"version\":\"secret\xFF\"}"),
            "Invalid JSON at $.version, line 1, byte 19: "
            "invalid string: ill-formed UTF-8 byte.");
}

TEST(BundleJson, StreamModeSkipsOneMarkAndHonoursTheToken) {
  const auto parse = [](std::string document, CancellationToken token = {}) {
    StringSource source(std::move(document), 1);
    return Json().BootState.ParseAsync(source, token);
  };
  // Only the stream form skips a byte order mark; Parse refuses the same bytes at byte 1. A second
  // mark is an error here too.
  EXPECT_EQ(parse("\xEF\xBB\xBF{}"), BootState());
  EXPECT_THROW(parse("\xEF\xBB\xBF\xEF\xBB\xBF{}"), JsonError);
  EXPECT_THROW(parse("{}", CancelledToken()), CancellationError);
}

TEST(BundleJson, WritesStatesToTheByte) {
  const std::string empty = Json().BootState.Write(BootState());
  EXPECT_EQ(
      empty,
      R"({"current":null,"previous":null,"booting":null,"rejected":null})");
  // Replacing the four letters of null by 64 characters and two quotes adds 62 bytes, hence 125
  // below.
  EXPECT_EQ(empty.size(), 63);
  EXPECT_EQ(Json().BootState.Write(BootState(std::string(64, 'a'))).size(),
            125);
}

TEST(BundleJson, EscapesLikeTheLauncher) {
  // Characters outside ASCII become UTF-16 escapes, so the emoji takes a surrogate pair. Control
  // characters without a short form use four upper-case hex digits.
  const std::pair<std::string, std::string> cases[] = {
      {" !#$%()*,-./09:;=?@AZ[]^_az{|}~", " !#$%()*,-./09:;=?@AZ[]^_az{|}~"},
      {"\"&'+<>`", R"(\u0022\u0026\u0027\u002B\u003C\u003E\u0060)"},
      {"\b\t\n\f\r\\", R"(\b\t\n\f\r\\)"},
      {"\0\v\x1F\x7F"s, R"(\u0000\u000B\u001F\u007F)"},
      {"é😀", R"(\u00E9\uD83D\uDE00)"},
  };
  for (const auto& [text, escaped] : cases) {
    const std::string document = Json().BootState.Write(BootState(text));
    // The closing quote and comma are part of the prefix, so extra output after the escaped text
    // would fail as well.
    EXPECT_THAT(document, StartsWith(R"({"current":")" + escaped + "\","));
    EXPECT_EQ(Json().BootState.Parse(document), BootState(text));
  }
}

}  // namespace
}  // namespace tdw::test
