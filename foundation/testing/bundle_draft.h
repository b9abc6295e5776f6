#ifndef TDW_FOUNDATION_TESTING_BUNDLE_DRAFT_H_
#define TDW_FOUNDATION_TESTING_BUNDLE_DRAFT_H_

#include <optional>
#include <string>
#include <vector>

#include "foundation/bundle_manifest.h"
#include "foundation/testing/zip_writer.h"

namespace tdw::test {

// A valid bundle with the one executable file "run", for a test to extend or
// spoil.
struct BundleDraft {
  BundleDraft();

  // Lists a file and adds its archive entry.
  void Add(const std::string& path, const std::string& content = "",
           bool executable = false);

  BundleManifest Manifest() const;

  // "bundle.json", then `items`.
  std::string Archive() const;

  int32_t schema = 1;
  OptionalString version = "1.2.3";
  OptionalString platform = "linux-x64";
  OptionalString entry_point = "run";
  std::vector<std::optional<BundleEntry>> files;
  // Begins with "build-markers.txt".
  std::vector<ZipItem> items;
};

// A file that carries `archive` behind a 64-byte image.
std::string Carrying(const std::string& archive);

}  // namespace tdw::test

#endif  // TDW_FOUNDATION_TESTING_BUNDLE_DRAFT_H_
