#ifndef TDW_FOUNDATION_ARCHIVE_ZIP_STREAMS_H_
#define TDW_FOUNDATION_ARCHIVE_ZIP_STREAMS_H_

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/platform/stream.h"

// The streams of ZIP entries. Each yields at most `length` bytes from `data`,
// which must outlive it.
namespace tdw::ZipStreams {

std::unique_ptr<InputStream> Stored(std::string_view data, uint64_t length);

// `data` is raw deflate; reading throws InvalidDataError where it is damaged.
std::unique_ptr<InputStream> Deflated(std::string_view data, uint64_t length);

}  // namespace tdw::ZipStreams

#endif  // TDW_FOUNDATION_ARCHIVE_ZIP_STREAMS_H_
