/*
 * Checks the rules that a manifest and its archive must meet before anything is unpacked. Each
 * case takes a fresh valid draft, changes one aspect, and builds both the manifest and the archive
 * from it. The helpers return such changes: some keep the two sides in step, others alter only one
 * of them. The expected message tells which rule refused the draft, so the cases also fix the
 * order of the checks.
 */
#include "foundation/bundle.h"
#include "foundation/testing/bundle_draft.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

constexpr int64_t kMiB = 1 << 20;
constexpr char kIncompatible[] = "Несовместимый пакет.";
constexpr char kInvalidEntry[] = "Неверная запись пакета.";
constexpr char kWrongSize[] = "Размер файла пакета не совпадает.";
constexpr char kConflict[] = "Конфликт путей пакета.";
constexpr char kNoEntryPoint[] = "Нет программы запуска.";
constexpr char kExtraEntry[] = "Лишняя запись или ссылка в пакете.";

using Change = std::function<void(BundleDraft&)>;

// Runs each case on its own draft, so changes do not add up. kOk stands for a call that throws
// nothing.
void ExpectOutcomes(const std::vector<std::pair<std::string, Change>>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [outcome, change] = cases[i];
    BundleDraft draft;
    change(draft);
    const std::string bytes = draft.Archive();
    EXPECT_EQ(FailureOf([&] {
                Bundle::Validate(draft.Manifest(), ZipArchive(bytes),
                                 "linux-x64");
              }),
              outcome)
        << "case " << i;
  }
}

Change Adding(std::vector<std::string> paths) {
  return [=](BundleDraft& d) {
    for (const std::string& path : paths) d.Add(path);
  };
}

// Counts the files already in the draft. With one there, the added names are "1", "2" and so on,
// which keeps them distinct.
Change FileCount(size_t count) {
  return [=](BundleDraft& d) {
    while (d.files.size() < count) d.Add(std::to_string(d.files.size()));
  };
}

// Replaces the files by ones that only declare these sizes.
Change Sizes(std::vector<int64_t> sizes) {
  // The only file's item goes, and the entry point moves along to the last new file. The contents
  // stay empty, so 512 MiB can be declared without being written; the archive merely claims the
  // size.
  return [=](BundleDraft& d) {
    d.files.clear();
    d.items.pop_back();
    for (const int64_t size : sizes) {
      d.entry_point = std::to_string(d.files.size());
      d.files.emplace_back(BundleEntry(d.entry_point, size, HashOf(""), true));
      d.items.push_back({.name = *d.entry_point, .declared_length = size});
    }
  };
}

// Adds to the manifest alone, so the archive has no such item.
Change Listing(std::optional<BundleEntry> file) {
  return [=](BundleDraft& d) { d.files.push_back(file); };
}

// The reverse of Listing: an item in the archive that the manifest does not mention.
Change Smuggling(std::string name) {
  return [=](BundleDraft& d) { d.items.push_back({name}); };
}

TEST(BundleValidate, Compatibility) {
  ExpectOutcomes({
      {kOk, FileCount(2048)},
      {kIncompatible, FileCount(2049)},
      {kIncompatible, [](auto& d) { d.files.clear(); }},
      {kIncompatible, [](auto& d) { d.schema = 2; }},
      {kIncompatible, [](auto& d) { d.platform = "Linux-x64"; }},
      {kIncompatible, [](auto& d) { d.platform.reset(); }},
      {kIncompatible, [](auto& d) { d.version = "0.7.8-beta"; }},
  });
  const std::string bytes = BundleDraft().Archive();
  EXPECT_EQ(FailureOf([&] {
              // The null list is passed directly, and the platform matches on purpose, so only the
              // list can be the reason for the refusal.
              Bundle::Validate(BundleManifest(1, "1.0", "p", "run", nullptr),
                               ZipArchive(bytes), "p");
            }),
            kIncompatible);
}

TEST(BundleValidate, ListedFiles) {
  // The entry without a path also has size -1, yet the path is reported, so it is checked first.
  // Names that differ only in case clash beyond ASCII too, but "ß" is not expanded to "SS". A file
  // missing from the archive is reported as a wrong size. The last row exceeds the total by one
  // byte, 512 MiB + 1, although each file is within its own limit.
  ExpectOutcomes({
      {kInvalidEntry, Listing(std::nullopt)},
      {kInvalidPath, Listing(BundleEntry({}, -1, {}, false))},
      {kInvalidPath, Adding({"../escape"})},
      {kInvalidEntry, Adding({"lib/a.so", "Lib/A.so"})},
      {kInvalidEntry, Adding({"файл", "ФАЙЛ"})},
      {kOk, Adding({"straße", "STRASSE"})},
      {kInvalidEntry, Adding({"bundle.json"})},
      {kInvalidEntry, Adding({"build-markers.txt"})},
      {kInvalidEntry, Listing(BundleEntry("no-entry", 0, "bad", false))},
      {kWrongSize, Listing(BundleEntry("no-entry", 0, HashOf(""), false))},
      {kWrongSize, [](auto& d) { d.items.back().name = "RUN"; }},
      {kWrongSize, [](auto& d) { d.items.back().content += "x"; }},
      {kOk, Sizes({512 * kMiB})},
      {kInvalidEntry, Sizes({512 * kMiB + 1})},
      {kInvalidEntry, Sizes({-1})},
      {kOk, Sizes({256 * kMiB, 256 * kMiB})},
      {"Распакованный пакет слишком велик.",
       Sizes({256 * kMiB + 1, 256 * kMiB})},
  });
}

TEST(BundleValidate, ConflictsAndEntryPoint) {
  // A file may not also be a directory on another file's path, in either order and whatever the
  // case. "a" and "ab/c" share only letters, not a directory, so they pass.
  ExpectOutcomes({
      {kConflict, Adding({"a/b", "a"})},
      {kConflict, Adding({"x/Я", "x/я/b/c"})},
      {kOk, Adding({"a", "ab/c", "d.e", "d/e"})},
      {kNoEntryPoint, [](auto& d) { d.entry_point = "RUN"; }},
      {kNoEntryPoint, [](auto& d) { d.entry_point.reset(); }},
      {kNoEntryPoint, [](auto& d) { d.Add(d.entry_point.emplace("data")); }},
  });
}

TEST(BundleValidate, ArchiveHoldsNothingElse) {
  // "Bundle.json" gets past the check of listed names, which refuses "bundle.json", and is caught
  // here. A second "run" is refused although the name is listed.
  ExpectOutcomes({
      {kExtraEntry, Smuggling("unlisted")},
      {kExtraEntry, Smuggling("lib/")},
      {kExtraEntry, Smuggling("run")},
      {kExtraEntry, Adding({"Bundle.json"})},
      {kExtraEntry, [](auto& d) { d.items.back().mode = S_IFLNK | 0777; }},
      {"Пакет неполон.", [](auto& d) { d.items.erase(d.items.begin()); }},
      {kOk,
       [](auto& d) {
         // A listed file with the name in capitals makes up for the item whose absence fails the
         // row above.
         d.items.erase(d.items.begin());
         d.Add("BUILD-MARKERS.TXT");
       }},
  });
}

}  // namespace
}  // namespace tdw::test
