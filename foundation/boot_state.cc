#include "foundation/boot_state.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace tdw {

BootState::BootState(OptionalString current, OptionalString previous,
                     OptionalString booting, Array<std::string> rejected)
    : Record(std::move(current), std::move(previous), std::move(booting),
             std::move(rejected)) {}

BootState BootState::WithBooting(OptionalString booting) const {
  return BootState(Current(), Previous(), std::move(booting), Rejected());
}

BootState BootState::RolledBack() const {
  std::vector<OptionalString> rejected;
  std::unordered_set<OptionalString> seen;
  const auto add_once = [&](const OptionalString& version) {
    if (seen.insert(version).second) rejected.push_back(version);
  };
  if (Rejected()) std::ranges::for_each(*Rejected(), add_once);
  if (Current()) add_once(Current());
  return BootState(Previous(), std::nullopt, std::nullopt,
                   MakeArray(std::move(rejected)));
}

}  // namespace tdw
