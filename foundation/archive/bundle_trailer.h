#ifndef TDW_FOUNDATION_ARCHIVE_BUNDLE_TRAILER_H_
#define TDW_FOUNDATION_ARCHIVE_BUNDLE_TRAILER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/platform/file.h"

namespace tdw {

// The last 56 bytes of a file that carries a build, directly after the ZIP
// archive: the magic, then the three members, integers little-endian.
struct BundleTrailer {
  static constexpr std::string_view kMagic = "TDWBND01";
  static constexpr int64_t kSize = 56;
  static constexpr int64_t kMinArchiveOffset = 64;
  static constexpr uint64_t kMaxArchiveLength = 512 << 20;

  // Throws InvalidDataError unless `file` ends in a trailer whose archive is
  // within the limits and ends exactly where the trailer begins.
  static BundleTrailer Read(File& file, const CancellationToken& token);

  std::string Encode() const;

  int64_t archive_offset;
  uint64_t archive_length;
  std::string archive_digest;  // The 32 bytes of its SHA-256.
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_ARCHIVE_BUNDLE_TRAILER_H_
