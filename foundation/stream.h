#ifndef TDW_FOUNDATION_STREAM_H_
#define TDW_FOUNDATION_STREAM_H_

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "foundation/cancellation_token.h"

namespace tdw {

// How much is moved by one read wherever content is streamed.
inline constexpr size_t kStreamBufferSize = 128 * 1024;

class InputStream {
 public:
  virtual ~InputStream() = default;

  // Places up to buffer.size() bytes at the start of `buffer` and returns their
  // number; 0 means the end. Throws CancellationError on noticing `token`.
  virtual size_t Read(std::span<char> buffer,
                      const CancellationToken& token) = 0;

  // Fills `buffer` or throws EndOfFileError.
  void ReadExactly(std::span<char> buffer, const CancellationToken& token = {});

  // Reads until the stream ends or `limit` bytes have arrived.
  std::string ReadToEnd(const CancellationToken& token = {},
                        size_t limit = std::numeric_limits<size_t>::max());
};

class OutputStream {
 public:
  virtual ~OutputStream() = default;

  // Writes all of `bytes`. Throws CancellationError on noticing `token`.
  virtual void Write(std::string_view bytes,
                     const CancellationToken& token) = 0;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_STREAM_H_
