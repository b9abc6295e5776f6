#ifndef TDW_FOUNDATION_BUNDLE_H_
#define TDW_FOUNDATION_BUNDLE_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "foundation/archive/zip_archive.h"
#include "foundation/bundle_manifest.h"
#include "foundation/platform/cancellation_token.h"
#include "foundation/platform/stream.h"

namespace tdw {

// A verified build on disk.
struct ExtractedBundle {
  const BundleManifest Manifest;
  const std::string Directory;  // Absolute.
};

// The build that an executable carries behind its image (see BundleTrailer).
namespace Bundle {

inline constexpr char kManifestName[] = "bundle.json";
inline constexpr char kMarkersName[] = "build-markers.txt";
inline constexpr int32_t kSchema = 1;
inline constexpr size_t kMaxFileCount = 2048;
inline constexpr int64_t kMaxUnpackedSize = 512 << 20;
inline constexpr std::chrono::seconds kReadLimit{60};

// Verifies the bundle in the file `source` and provides its build in the
// directory under `root` that the archive's SHA-256 names. An existing
// directory is reused if it verifies, and otherwise kept aside as
// "<name>.corrupt-<uuid>". A new one is completed and verified as
// "<name>.<uuid>.partial", which a failure removes, and then moved into place.
// Nothing is written before the archive and its manifest have passed.
ExtractedBundle ExtractAsync(const std::string& source, const std::string& root,
                             const std::string& platform,
                             const CancellationToken& token);

// The manifest of `archive`, accepted by Validate. Throws InvalidDataError or
// JsonError.
BundleManifest LoadManifestAsync(const ZipArchive& archive,
                                 const std::string& platform,
                                 const CancellationToken& token);

// Throws InvalidDataError unless `manifest` describes a build for `platform`
// with an executable entry point, and `archive` holds exactly its files, with
// their sizes, and the two reserved entries. Afterwards no member or element of
// the manifest is absent. Decompresses nothing.
void Validate(const BundleManifest& manifest, const ZipArchive& archive,
              const std::string& platform);

// Whether `directory` holds exactly the files of the validated `manifest`, with
// their content, and no link. Extra directories and modes play no part. Errors
// other than invalid data reach the caller.
bool ExistingMatchesAsync(const std::string& directory,
                          const BundleManifest& manifest,
                          const CancellationToken& token);

// Copies exactly `expected_length` bytes and throws InvalidDataError when
// `source` holds fewer or more; `destination` never receives more. `progress`
// gets the running total after each write.
void CopyBoundedAsync(
    InputStream& source, OutputStream& destination, int64_t expected_length,
    const CancellationToken& token,
    const std::function<void(int64_t)>& progress = {},
    CancellationToken::Clock::duration read_limit = kReadLimit);

// One read of `stream`, cancelled by `token` or once `limit` has passed.
size_t ReadWithIdleTimeoutAsync(
    InputStream& stream, std::span<char> buffer, const CancellationToken& token,
    CancellationToken::Clock::duration limit = kReadLimit);

}  // namespace Bundle
}  // namespace tdw

#endif  // TDW_FOUNDATION_BUNDLE_H_
