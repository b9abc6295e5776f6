#ifndef TDW_FOUNDATION_SAFE_FILES_H_
#define TDW_FOUNDATION_SAFE_FILES_H_

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/platform/cancellation_token.h"

// Link-safe path and file operations. "The link error" is the InvalidDataError
// that names a symbolic link; the platform's errors pass through unchanged.
namespace tdw::SafeFiles {

// Returns `path` unchanged if it is a manifest path: relative, '/'-separated,
// at most 1024 UTF-16 units, unable to leave its root, and free of the names
// and characters that Windows reserves. Throws InvalidDataError otherwise.
std::string Relative(std::optional<std::string_view> path);

// The absolute path of the manifest path `relative` under `root`, every
// component tested for links. The result need not exist.
std::string Join(const std::string& root,
                 std::optional<std::string_view> relative);

// Throws the link error for the deepest link among `path` and its ancestors.
void AssertNoLinks(const std::string& path);

// Throws the link error if the entry at `path` itself is a link, dangling or
// not. A missing entry passes.
void RejectLink(const std::string& path);

// Whether `value` is exactly 64 lowercase hexadecimal digits.
bool IsHash(std::optional<std::string_view> value);

// Tests `path` for links and creates the directory with mode 0700, and missing
// ancestors with 0777, less the umask. An existing directory keeps its mode.
void PrivateDirectory(const std::string& path);

// Replaces the file at `path` so that any reader, also after a power loss, sees
// all of the old content or all of the new. The file gets `mode` less the
// umask; a missing parent is created as a private directory. No temporary file
// outlives a failure.
void AtomicWrite(const std::string& path, std::string_view content,
                 mode_t mode = 0600);

// Moves the file `source` over `destination`, atomically for readers of the
// destination even across file systems, and syncs the destination's directory.
void Replace(const std::string& source, const std::string& destination,
             const CancellationToken& token = {});

// Puts a directory's entries on disk or throws IoError. Makes no link test.
void SyncDirectory(const std::string& directory);

// Whether a regular file of exactly this size and SHA-256 (lowercase
// hexadecimal) is at `path`. A link is the link error, not a mismatch.
bool MatchesAsync(const std::string& path, int64_t size,
                  std::optional<std::string_view> sha256,
                  const CancellationToken& token);

// The C library's open, fsync and close, with their results unchanged.
int Open(const std::string& path, int flags);
int Fsync(int descriptor);
int Close(int descriptor);

}  // namespace tdw::SafeFiles

#endif  // TDW_FOUNDATION_SAFE_FILES_H_
