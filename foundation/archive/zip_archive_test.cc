#include "foundation/archive/zip_archive.h"

#include "foundation/testing/faults.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"
#include "foundation/testing/zip_writer.h"

namespace tdw::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> ReadAll(std::string_view bytes) {
  const ZipArchive archive(bytes);
  std::vector<std::string> contents;
  for (const ZipEntry& entry : archive.Entries()) {
    contents.push_back(archive.Open(entry)->ReadToEnd());
  }
  return contents;
}

TEST(ZipArchive, ReadsStoredAndDeflatedEntriesInBothFormats) {
  const std::vector<ZipItem> items = {{"noise", Noise(400'000)},
                                      {"run", std::string(400'000, 'x')},
                                      {"stored", Noise(200'000), 0},
                                      {"empty"}};
  for (const ZipFormat format : {ZipFormat::kClassic, ZipFormat::kZip64}) {
    EXPECT_THAT(
        ReadAll(WriteZip(items, format, std::string(0xFFFF, 'c'))),
        ElementsAre(items[0].content, items[1].content, items[2].content, ""));
  }
}

TEST(ZipArchive, NamesAreTheStoredBytesAndTheFirstOneWins) {
  const std::string bytes = WriteZip(
      {{"я"}, {"a", "1"}, {"a", "22"}, {"dir/"}, {"x\0y"s}, {"bad\xFF"}});
  const ZipArchive archive(bytes);
  std::vector<std::string> names;
  for (const ZipEntry& entry : archive.Entries()) {
    names.push_back(entry.full_name);
  }
  EXPECT_THAT(names, ElementsAre("я", "a", "a", "dir/", "x\0y"s, "bad\uFFFD"));
  EXPECT_EQ(archive.Find("a"), &archive.Entries()[1]);
  EXPECT_EQ(archive.Find("A"), nullptr);
}

TEST(ZipArchive, StreamEndsAtTheDeclaredLengthOrWithTheData) {
  EXPECT_THAT(
      ReadAll(WriteZip({
          {.name = "a", .content = "abcd", .declared_length = 2},
          {.name = "b", .content = "abcd", .method = 0, .declared_length = 2},
          {.name = "c", .content = "abcd", .declared_length = 9},
          {.name = "d", .content = "abcd", .method = 0, .declared_length = 9},
          {.name = "e", .content = "abcd", .raw_data = "\1\4\0\xFB\xFFxy"s},
      })),
      ElementsAre("ab", "ab", "abcd", "abcd", "xy"));
}

TEST(ZipArchive, StreamsHonourTheToken) {
  const std::string bytes = WriteZip({{"a", "x"}, {"b", "x", 0}});
  const ZipArchive archive(bytes);
  for (const ZipEntry& entry : archive.Entries()) {
    EXPECT_THROW(archive.Open(entry)->ReadToEnd(CancelledToken()),
                 CancellationError);
  }
}

TEST(ZipArchive, RefusesWhatItCannotRead) {
  const std::string good = WriteZip({{"a", "1"}, {"b", "2"}});
  const auto with_counts = [&](const std::string& counts) {
    return std::string(good).replace(good.size() - 14, 4, counts);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"", "no end-of-central-directory"},
      {good.substr(0, good.size() - 1), "no end-of-central-directory"},
      {with_counts("\1\0\1\0"s), "more entries than it declares"},
      {with_counts("\3\0\3\0"s), "beyond its bounds"},
      {with_counts("\1\0\2\0"s), "several disks"},
      {"X" + good.substr(1), "header is damaged"},
      {WriteZip({{.name = "a", .method = 12}}), "neither stored nor deflated"},
      {WriteZip({{.name = "a", .flags = 1}}), "encrypted"},
      {WriteZip({{.name = "a", .content = "x", .raw_data = "\7"}}),
       "invalid block type"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(FailureOf([&] { ReadAll(c.first); }), HasSubstr(c.second));
  }
}

// Under the sanitizers this also shows that no field leads out of the buffer.
TEST(ZipArchive, AnyDamagedByteIsHarmlessOrInvalidData) {
  for (const ZipFormat format : {ZipFormat::kClassic, ZipFormat::kZip64}) {
    const std::string good =
        WriteZip({{"a", "deflated deflated"}, {"b", "stored", 0}}, format);
    for (size_t i = 0; i < good.size(); ++i) {
      for (const char value : {'\0', '\1', '\x7F', '\xFF'}) {
        std::vector<char> bytes(good.begin(), good.end());
        bytes[i] = value;
        EXPECT_NO_THROW(FailureOf([&] {
          ReadAll({bytes.data(), bytes.size()});
        })) << i;
      }
    }
  }
}

}  // namespace
}  // namespace tdw::test
