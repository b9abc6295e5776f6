/*
 * Provides in-memory ends for streaming code: a source that can force short reads and logs request
 * sizes, and a sink that gathers what is written.
 */
#ifndef TDW_FOUNDATION_TESTING_STREAMS_H_
#define TDW_FOUNDATION_TESTING_STREAMS_H_

#include <string>
#include <utility>
#include <vector>

#include "foundation/platform/stream.h"

namespace tdw::test {

// Delivers `content`, at most `piece` bytes per read.
class StringSource : public InputStream {
 public:
  // The default piece is the largest size_t, so only the buffer limits a read.
  explicit StringSource(std::string content, size_t piece = std::string::npos)
      : content_(std::move(content)), piece_(piece) {}

  size_t Read(std::span<char> buffer, const CancellationToken& token) override {
    // Checked first, so a cancelled read is neither logged nor advances the position.
    token.ThrowIfCancellationRequested();
    requests_.push_back(buffer.size());
    // With "abcde" and a piece of 2, reads return 2, 2, 1 and then 0. The position never passes
    // the end, where copy would throw.
    const size_t count = content_.copy(
        buffer.data(), std::min(buffer.size(), piece_), position_);
    position_ += count;
    return count;
  }

  // How many bytes each read asked for.
  const std::vector<size_t>& requests() const { return requests_; }

 private:
  std::string content_;
  size_t piece_;
  size_t position_ = 0;
  std::vector<size_t> requests_;
};

struct StringSink : OutputStream {
  void Write(std::string_view bytes, const CancellationToken&) override {
    content += bytes;
  }

  std::string content;
};

}  // namespace tdw::test

#endif  // TDW_FOUNDATION_TESTING_STREAMS_H_
