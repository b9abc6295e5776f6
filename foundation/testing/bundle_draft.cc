/*
 * Assembles test bundles from two parallel lists, one for the manifest and one for the archive.
 * Add extends both, while a test may change either alone to make them disagree. The manifest is
 * built anew on each call, so edits to the fields show up in the next Archive.
 */
#include "foundation/testing/bundle_draft.h"

#include "foundation/bundle_json.h"
#include "foundation/crypto/hasher.h"
#include "foundation/platform/little_endian.h"
#include "foundation/testing/files.h"

namespace tdw::test {

BundleDraft::BundleDraft() {
  // Bypasses Add, so the archive holds this entry but the manifest does not list it.
  items.push_back({"build-markers.txt", "TDRVER=1.2.3;", 0});
  Add("run", "program", true);
}

void BundleDraft::Add(const std::string& path, const std::string& content,
                      bool executable) {
  files.emplace_back(
      BundleEntry(path, content.size(), HashOf(content), executable));
  items.push_back({path, content});
}

BundleManifest BundleDraft::Manifest() const {
  return BundleManifest(schema, version, platform, entry_point,
                        MakeArray(files));
}

std::string BundleDraft::Archive() const {
  std::vector<ZipItem> all = {
      {"bundle.json", BundleJson::Default().BundleManifest.Write(Manifest())}};
  all.insert(all.end(), items.begin(), items.end());
  return WriteZip(all);
}

// Spelled out rather than taken from BundleTrailer, to pin the format.
std::string Carrying(const std::string& archive) {
  // The trailer takes 56 bytes: 8 of mark, 8 of offset, 8 of size and 32 of raw digest.
  return std::string(64, 'x') + archive + "TDWBND01" +
         LittleEndian::Bytes<int64_t>(64) +
         LittleEndian::Bytes<uint64_t>(archive.size()) +
         Hasher::Sha256(archive);
}

}  // namespace tdw::test
