#ifndef TDW_FOUNDATION_PLATFORM_CANCELLATION_TOKEN_H_
#define TDW_FOUNDATION_PLATFORM_CANCELLATION_TOKEN_H_

#include <chrono>
#include <stop_token>

namespace tdw {

// Tells a blocking operation to give up, on request or once a time has passed.
// Operations poll it, so a time limit needs no timer thread.
class CancellationToken {
 public:
  using Clock = std::chrono::steady_clock;

  // A token that is never cancelled.
  CancellationToken() = default;
  explicit CancellationToken(std::stop_token stop);

  // A token that is cancelled with this one, and by itself `limit` from now.
  CancellationToken WithTimeout(Clock::duration limit) const;

  bool IsCancellationRequested() const;

  // Throws CancellationError.
  void ThrowIfCancellationRequested() const;

 private:
  std::stop_token stop_;
  Clock::time_point deadline_ = Clock::time_point::max();
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_PLATFORM_CANCELLATION_TOKEN_H_
