/*
 * Builds a ZIP archive in memory from a list of entries. WriteZip makes one pass over the items,
 * growing the local headers with their data and the central directory side by side, then joins
 * both and appends the end records. What an item declares is written as declared, so a length or
 * payload that contradicts the content reaches the archive unchanged.
 */
#include "foundation/testing/zip_writer.h"

#include <zlib.h>

#include "foundation/platform/little_endian.h"

namespace tdw::test {
namespace {

constexpr auto U16 = LittleEndian::Bytes<uint16_t>;
constexpr auto U32 = LittleEndian::Bytes<uint32_t>;
constexpr auto U64 = LittleEndian::Bytes<uint64_t>;

const Bytef* BytesOf(const std::string& text) {
  return reinterpret_cast<const Bytef*>(text.data());
}

std::string Deflate(const std::string& content) {
  uLongf size = compressBound(content.size());
  std::string wrapped(size, '\0');
  compress(reinterpret_cast<Bytef*>(wrapped.data()), &size, BytesOf(content),
           content.size());
  return wrapped.substr(2, size - 6);  // Without zlib's header and checksum.
}

}  // namespace

std::string WriteZip(const std::vector<ZipItem>& items, ZipFormat format,
                     const std::string& comment) {
  const bool zip64 = format == ZipFormat::kZip64;
  // In a Zip64 archive the 32-bit field holds all ones, which sends the reader to the 64-bit
  // value. U16 keeps the low half, 0xFFFF, which is the same signal for the entry counts.
  const auto narrow = [&](uint64_t value) {
    return zip64 ? UINT32_MAX : value;
  };
  std::string body;
  std::string directory;
  for (const ZipItem& item : items) {
    const std::string data = item.raw_data.value_or(
        item.method == 8 ? Deflate(item.content) : item.content);
    const uint64_t length = item.declared_length.value_or(item.content.size());
    // An unknown field first, which a reader has to step over.
    const std::string extra = zip64 ? U16(0xCAFE) + U16(1) + "x" + U16(1) +
                                          U16(24) + U64(length) +
                                          U64(data.size()) + U64(body.size())
                                    : "";
    // The run of fields that the local header and the directory record share. The checksum is that
    // of `content` even when `raw_data` replaces the stored bytes.
    const std::string common =
        U16(45) + U16(item.flags) + U16(item.method) + U32(0) +
        U32(crc32(0, BytesOf(item.content), item.content.size())) +
        U32(narrow(data.size())) + U32(narrow(length)) + U16(item.name.size()) +
        U16(extra.size());
    // Must come before `body` grows: body.size() is still the offset of this entry's local header.
    // The high byte 3 of 0x031E marks a Unix host, under which the upper 16 bits of the attributes
    // are the file mode.
    directory += "PK\1\2" + U16(0x031E) + common + U16(0) + U32(0) +
                 U32(item.mode << 16) + U32(narrow(body.size())) + item.name +
                 extra;
    body += "PK\3\4" + common + item.name + extra + data;
  }

  std::string end;
  if (zip64) {
    // 44 counts the bytes of this record after the length itself: 2 + 2 + 8 + 4 * 8. The locator
    // behind it points to the record, which starts where the directory ends.
    end = "PK\6\6" + U64(44) + U16(45) + U16(45) + U64(0) + U64(items.size()) +
          U64(items.size()) + U64(directory.size()) + U64(body.size()) +
          "PK\6\7" + U32(0) + U64(body.size() + directory.size()) + U32(1);
  }
  end += "PK\5\6" + U32(0) + U16(narrow(items.size())) +
         U16(narrow(items.size())) + U32(directory.size()) +
         U32(narrow(body.size())) + U16(comment.size()) + comment;
  return body + directory + end;
}

}  // namespace tdw::test
