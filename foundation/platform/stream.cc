#include "foundation/platform/stream.h"

#include "foundation/platform/errors.h"

namespace tdw {

void InputStream::ReadExactly(std::span<char> buffer,
                              const CancellationToken& token) {
  if (Fill(buffer, token) != buffer.size()) {
    throw EndOfFileError("Unable to read beyond the end of the stream.");
  }
}

std::string InputStream::ReadUpTo(size_t limit,
                                  const CancellationToken& token) {
  std::string content(limit, '\0');
  content.resize(Fill(content, token));
  return content;
}

std::string InputStream::ReadToEnd(const CancellationToken& token) {
  std::string content;
  char buffer[16 * 1024];
  while (const size_t count = Read(buffer, token)) {
    content.append(buffer, count);
  }
  return content;
}

size_t InputStream::Fill(std::span<char> buffer,
                         const CancellationToken& token) {
  size_t filled = 0;
  while (filled < buffer.size()) {
    const size_t count = Read(buffer.subspan(filled), token);
    if (count == 0) break;
    filled += count;
  }
  return filled;
}

}  // namespace tdw
