#include "foundation/archive/bundle_trailer.h"

#include <utility>

#include "foundation/platform/errors.h"
#include "foundation/platform/little_endian.h"

namespace tdw {

BundleTrailer BundleTrailer::Read(File& file, const CancellationToken& token) {
  const int64_t position = file.Length() - kSize;
  if (position < 0) throw InvalidDataError("Отсутствует встроенный пакет.");
  std::string bytes(kSize, '\0');
  file.Seek(position);
  file.ReadExactly(bytes, token);
  if (!bytes.starts_with(kMagic)) {
    throw InvalidDataError("Неизвестный формат пакета.");
  }

  const auto offset = LittleEndian::Load<int64_t>(bytes, 8);
  const auto length = LittleEndian::Load<uint64_t>(bytes, 16);
  if (offset < kMinArchiveOffset || length > kMaxArchiveLength ||
      position < offset || std::cmp_not_equal(position - offset, length)) {
    throw InvalidDataError("Неверный размер пакета.");
  }
  return {offset, length, bytes.substr(24)};
}

std::string BundleTrailer::Encode() const {
  return std::string(kMagic) + LittleEndian::Bytes(archive_offset) +
         LittleEndian::Bytes(archive_length) + archive_digest;
}

}  // namespace tdw
