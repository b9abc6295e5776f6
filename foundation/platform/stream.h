#ifndef TDW_FOUNDATION_PLATFORM_STREAM_H_
#define TDW_FOUNDATION_PLATFORM_STREAM_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "foundation/platform/cancellation_token.h"

namespace tdw {

// How much one read moves when a large file is copied, hashed or inflated.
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

  // Reads until the stream ends or `limit` bytes have arrived. Memory for all
  // of `limit` is taken at once.
  std::string ReadUpTo(size_t limit, const CancellationToken& token = {});

  std::string ReadToEnd(const CancellationToken& token = {});

 private:
  // Returns how much of `buffer` was filled before the stream ended.
  size_t Fill(std::span<char> buffer, const CancellationToken& token);
};

class OutputStream {
 public:
  virtual ~OutputStream() = default;

  // Writes all of `bytes`. Throws CancellationError on noticing `token`.
  virtual void Write(std::string_view bytes,
                     const CancellationToken& token) = 0;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_PLATFORM_STREAM_H_
