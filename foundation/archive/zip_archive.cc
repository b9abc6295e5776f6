#include "foundation/archive/zip_archive.h"

#include <algorithm>

#include "foundation/archive/zip_streams.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/little_endian.h"
#include "foundation/text/unicode.h"

namespace tdw {
namespace {

using LittleEndian::Load;

// The fixed part of a record of the format (PKWARE's APPNOTE.TXT, 4.3).
struct Header {
  std::string_view signature;
  size_t size;
};
constexpr Header kLocalHeader{"PK\3\4", 30};
constexpr Header kDirectoryHeader{"PK\1\2", 46};
constexpr Header kEndRecord{"PK\5\6", 22};
constexpr Header kZip64EndRecord{"PK\6\6", 56};
constexpr Header kZip64Locator{"PK\6\7", 20};

constexpr size_t kMaxCommentLength = 0xFFFF;
constexpr uint16_t kZip64ExtraField = 1;
constexpr uint16_t kEncryptedFlag = 1;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

[[noreturn]] void Refuse(const std::string& reason) {
  throw InvalidDataError("The ZIP archive cannot be read: " + reason + ".");
}

// Every offset and length that the archive declares passes through here.
std::string_view Slice(std::string_view bytes, uint64_t offset,
                       uint64_t length) {
  if (offset > bytes.size() || length > bytes.size() - offset) {
    Refuse("a record reaches beyond its bounds");
  }
  return bytes.substr(offset, length);
}

std::string_view HeaderAt(std::string_view bytes, uint64_t offset,
                          const Header& header) {
  const std::string_view record = Slice(bytes, offset, header.size);
  if (!record.starts_with(header.signature)) Refuse("a header is damaged");
  return record;
}

size_t FindEndRecord(std::string_view bytes) {
  if (bytes.size() >= kEndRecord.size) {
    const size_t last = bytes.size() - kEndRecord.size;
    const size_t first = last - std::min(last, kMaxCommentLength);
    const size_t found =
        bytes.substr(first).rfind(kEndRecord.signature, last - first);
    if (found != std::string_view::npos) return first + found;
  }
  Refuse("it has no end-of-central-directory record");
}

struct Directory {
  uint64_t offset;
  uint64_t entry_count;
};

Directory FindDirectory(std::string_view bytes) {
  const size_t end_offset = FindEndRecord(bytes);
  const std::string_view end = HeaderAt(bytes, end_offset, kEndRecord);
  if (Load<uint16_t>(end, 4) != Load<uint16_t>(end, 6) ||
      Load<uint16_t>(end, 8) != Load<uint16_t>(end, 10)) {
    Refuse("it spans several disks");
  }
  const Directory directory{Load<uint32_t>(end, 16), Load<uint16_t>(end, 10)};
  const bool saturated =
      directory.offset == UINT32_MAX || directory.entry_count == UINT16_MAX;
  if (!saturated || end_offset < kZip64Locator.size) return directory;

  const std::string_view locator =
      bytes.substr(end_offset - kZip64Locator.size);
  if (!locator.starts_with(kZip64Locator.signature)) return directory;
  const std::string_view end64 =
      HeaderAt(bytes, Load<uint64_t>(locator, 8), kZip64EndRecord);
  return {Load<uint64_t>(end64, 48), Load<uint64_t>(end64, 32)};
}

// The ZIP64 field holds, in this order, just the values that did not fit.
void ApplyZip64Field(std::string_view extra, ZipEntry& entry) {
  while (extra.size() >= 4 && Load<uint16_t>(extra, 0) != kZip64ExtraField) {
    extra.remove_prefix(
        std::min<size_t>(extra.size(), 4 + Load<uint16_t>(extra, 2)));
  }
  if (extra.size() < 4) return;
  std::string_view field = extra.substr(4, Load<uint16_t>(extra, 2));
  for (uint64_t* value :
       {&entry.length, &entry.compressed_length, &entry.header_offset}) {
    if (*value != UINT32_MAX) continue;
    *value = Load<uint64_t>(Slice(field, 0, 8), 0);
    field.remove_prefix(8);
  }
}

// Moves `offset` past the entry.
ZipEntry ReadEntry(std::string_view bytes, uint64_t& offset) {
  const std::string_view header = HeaderAt(bytes, offset, kDirectoryHeader);
  offset += header.size();
  const auto take = [&](uint16_t length) {
    offset += length;
    return Slice(bytes, offset - length, length);
  };
  const std::string_view name = take(Load<uint16_t>(header, 28));
  const std::string_view extra = take(Load<uint16_t>(header, 30));
  take(Load<uint16_t>(header, 32));  // The comment.

  ZipEntry entry{.full_name = Unicode::Repair(name),
                 .length = Load<uint32_t>(header, 24),
                 .compressed_length = Load<uint32_t>(header, 20),
                 .header_offset = Load<uint32_t>(header, 42),
                 .external_attributes = Load<uint32_t>(header, 38),
                 .flags = Load<uint16_t>(header, 8),
                 .method = Load<uint16_t>(header, 10)};
  ApplyZip64Field(extra, entry);
  return entry;
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes) : bytes_(bytes) {
  auto [offset, entry_count] = FindDirectory(bytes);
  for (size_t index = 0; index < entry_count; ++index) {
    entries_.push_back(ReadEntry(bytes, offset));
    first_index_by_name_.emplace(entries_.back().full_name, index);
  }
  // Too low a count would hide entries from validation.
  if (Slice(bytes, offset, 4) == kDirectoryHeader.signature) {
    Refuse("it holds more entries than it declares");
  }
}

const ZipEntry* ZipArchive::Find(const std::string& full_name) const {
  const auto found = first_index_by_name_.find(full_name);
  return found == first_index_by_name_.end() ? nullptr
                                             : &entries_[found->second];
}

std::unique_ptr<InputStream> ZipArchive::Open(const ZipEntry& entry) const {
  if (entry.flags & kEncryptedFlag) Refuse("an entry is encrypted");
  const std::string_view header =
      HeaderAt(bytes_, entry.header_offset, kLocalHeader);
  const uint64_t data_offset = entry.header_offset + header.size() +
                               Load<uint16_t>(header, 26) +
                               Load<uint16_t>(header, 28);
  const std::string_view data =
      Slice(bytes_, data_offset, entry.compressed_length);
  switch (entry.method) {
    case kStored:
      return ZipStreams::Stored(data, entry.length);
    case kDeflated:
      return ZipStreams::Deflated(data, entry.length);
    default:
      Refuse("an entry is neither stored nor deflated");
  }
}

}  // namespace tdw
