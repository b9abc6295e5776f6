#include "foundation/archive/zip_streams.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

#include "foundation/platform/errors.h"

namespace tdw::ZipStreams {
namespace {

class StoredStream final : public InputStream {
 public:
  explicit StoredStream(std::string_view data) : data_(data) {}

  size_t Read(std::span<char> buffer, const CancellationToken& token) override {
    token.ThrowIfCancellationRequested();
    const size_t count = data_.copy(buffer.data(), buffer.size());
    data_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view data_;
};

class DeflatedStream final : public InputStream {
 public:
  DeflatedStream(std::string_view data, uint64_t length)
      : data_(data), remaining_(length) {
    if (inflateInit2(&zlib_, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
  }
  DeflatedStream(const DeflatedStream&) = delete;
  DeflatedStream& operator=(const DeflatedStream&) = delete;
  ~DeflatedStream() override { inflateEnd(&zlib_); }

  size_t Read(std::span<char> buffer, const CancellationToken& token) override {
    const size_t wanted = std::min<uint64_t>(
        {buffer.size(), remaining_, std::numeric_limits<uInt>::max()});
    zlib_.next_out = reinterpret_cast<Bytef*>(buffer.data());
    zlib_.avail_out = wanted;
    do {
      token.ThrowIfCancellationRequested();
    } while (zlib_.avail_out > 0 && InflateSlice());
    const size_t count = wanted - zlib_.avail_out;
    remaining_ -= count;
    return count;
  }

 private:
  // Input goes in slices, so that a long run of empty blocks cannot keep the
  // token from being seen. False when nothing more will come.
  bool InflateSlice() {
    const size_t slice = std::min(data_.size(), kStreamBufferSize);
    zlib_.next_in = reinterpret_cast<const Bytef*>(data_.data());
    zlib_.avail_in = slice;
    const int status = inflate(&zlib_, Z_NO_FLUSH);
    data_.remove_prefix(slice - zlib_.avail_in);
    if (status == Z_OK) return true;
    if (status == Z_STREAM_END || status == Z_BUF_ERROR) return false;
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    throw InvalidDataError(std::string("A ZIP entry is damaged: ") +
                           (zlib_.msg ? zlib_.msg : zError(status)) + ".");
  }

  std::string_view data_;
  uint64_t remaining_;
  z_stream zlib_{};
};

}  // namespace

std::unique_ptr<InputStream> Stored(std::string_view data, uint64_t length) {
  return std::make_unique<StoredStream>(data.substr(0, length));
}

std::unique_ptr<InputStream> Deflated(std::string_view data, uint64_t length) {
  return std::make_unique<DeflatedStream>(data, length);
}

}  // namespace tdw::ZipStreams
