#include "foundation/platform/cancellation_token.h"

#include <algorithm>
#include <utility>

#include "foundation/platform/errors.h"

namespace tdw {

CancellationToken::CancellationToken(std::stop_token stop)
    : stop_(std::move(stop)) {}

CancellationToken CancellationToken::WithTimeout(Clock::duration limit) const {
  CancellationToken linked = *this;
  linked.deadline_ = std::min(deadline_, Clock::now() + limit);
  return linked;
}

bool CancellationToken::IsCancellationRequested() const {
  return stop_.stop_requested() || Clock::now() >= deadline_;
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw CancellationError();
}

}  // namespace tdw
