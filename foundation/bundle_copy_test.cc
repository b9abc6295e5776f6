#include <thread>

#include "foundation/bundle.h"
#include "foundation/testing/faults.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"
#include "foundation/testing/streams.h"

namespace tdw::test {
namespace {

using namespace std::chrono_literals;

TEST(BoundedCopy, AsksForOneByteMoreThanIsMissing) {
  const std::string too_long = "Получено больше данных, чем объявлено.";
  const struct {
    int64_t expected;
    size_t available, piece;
    std::vector<size_t> requests;
    std::vector<int64_t> progress;
    std::string outcome;
  } cases[] = {
      {0, 0, 9, {1}, {}, kOk},
      {0, 1, 9, {1}, {}, too_long},
      {5, 5, 2, {6, 4, 2, 1}, {2, 4, 5}, kOk},
      {5, 6, 9, {6}, {}, too_long},
      {5, 6, 5, {6, 1}, {5}, too_long},
      {10, 7, 9, {11, 4}, {7}, "Загрузка оборвалась."},
      {131072, 131072, 1 << 20, {131072, 1}, {131072}, kOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    StringSource source(Noise(c.available), c.piece);
    StringSink sink;
    std::vector<int64_t> progress;
    EXPECT_EQ(FailureOf([&] {
                Bundle::CopyBoundedAsync(
                    source, sink, c.expected, {},
                    [&](int64_t total) { progress.push_back(total); });
              }),
              c.outcome);
    EXPECT_EQ(source.requests(), c.requests);
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(sink.content, Noise(c.progress.empty() ? 0 : c.progress.back()));
  }
}

// Delivers one byte per read and then never another.
class StallingSource : public InputStream {
 public:
  explicit StallingSource(int bytes) : bytes_(bytes) {}

  size_t Read(std::span<char> buffer, const CancellationToken& token) override {
    if (bytes_-- > 0) {
      buffer[0] = 'x';
      return 1;
    }
    while (true) {
      token.ThrowIfCancellationRequested();
      std::this_thread::sleep_for(1ms);
    }
  }

 private:
  int bytes_;
};

TEST(BoundedCopy, StalledReadIsCancelledByTheLimitOrTheCaller) {
  StallingSource source(2);
  StringSink sink;
  EXPECT_THROW(Bundle::CopyBoundedAsync(source, sink, 3, {}, {}, 20ms),
               CancellationError);
  EXPECT_EQ(sink.content, "xx");
  EXPECT_THROW(
      Bundle::CopyBoundedAsync(source, sink, 3, CancelledToken(), {}, 24h),
      CancellationError);
}

TEST(BoundedCopy, EachReadHasALimitOfItsOwn) {
  StringSource source("x");
  StringSink sink;
  Bundle::CopyBoundedAsync(
      source, sink, 1, {}, [](int64_t) { std::this_thread::sleep_for(1100ms); },
      1s);
  EXPECT_EQ(sink.content, "x");
}

}  // namespace
}  // namespace tdw::test
