#ifndef TDW_FOUNDATION_ARCHIVE_ZIP_ARCHIVE_H_
#define TDW_FOUNDATION_ARCHIVE_ZIP_ARCHIVE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/platform/stream.h"

namespace tdw {

// An entry as the central directory declares it.
struct ZipEntry {
  // The stored bytes read as UTF-8, whatever the entry's flags say.
  std::string full_name;
  uint64_t length;
  uint64_t compressed_length;
  uint64_t header_offset;
  uint32_t external_attributes;
  uint16_t flags;
  uint16_t method;
};

// Reads a ZIP or ZIP64 archive that is held in memory. Whatever it cannot read
// is an InvalidDataError. CRCs are not compared: SHA-256 covers the archive and
// every file that comes out of it.
//
// By hand on zlib, because libzip does not give names as they are stored (it
// blanks NULs and lets an extra field rename an entry), and comes only as a
// shared library that a player's machine may lack.
class ZipArchive {
 public:
  // `bytes` is not copied and must outlive the archive and its streams.
  explicit ZipArchive(std::string_view bytes);

  // In central-directory order, repeated names and directories included.
  const std::vector<ZipEntry>& Entries() const { return entries_; }

  // The first entry of exactly this name, or null.
  const ZipEntry* Find(const std::string& full_name) const;

  // The content of a stored or deflated entry. The stream ends at the declared
  // length, or earlier when the data does.
  std::unique_ptr<InputStream> Open(const ZipEntry& entry) const;

 private:
  std::string_view bytes_;
  std::vector<ZipEntry> entries_;
  std::unordered_map<std::string, size_t> first_index_by_name_;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_ARCHIVE_ZIP_ARCHIVE_H_
