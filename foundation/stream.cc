/*
 * Builds exact and bounded reads on the virtual Read, looping because one call may deliver less
 * than was asked.
 */
#include "foundation/stream.h"

#include <algorithm>
#include <memory>

#include "foundation/errors.h"

namespace tdw {

void InputStream::ReadExactly(std::span<char> buffer,
                              const CancellationToken& token) {
  // An empty buffer returns without any read, even at the end of the stream.
  while (!buffer.empty()) {
    const size_t count = Read(buffer, token);
    if (count == 0) {
      throw EndOfFileError("Unable to read beyond the end of the stream.");
    }
    buffer = buffer.subspan(count);
  }
}

std::string InputStream::ReadToEnd(const CancellationToken& token,
                                   size_t limit) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kStreamBufferSize);
  std::string content;
  while (content.size() < limit) {
    // Capping the request leaves bytes beyond `limit` unread in the stream.
    const size_t wanted = std::min(kStreamBufferSize, limit - content.size());
    const size_t count = Read({buffer.get(), wanted}, token);
    if (count == 0) break;
    content.append(buffer.get(), count);
  }
  return content;
}

}  // namespace tdw
