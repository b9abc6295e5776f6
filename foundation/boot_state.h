#ifndef TDW_FOUNDATION_BOOT_STATE_H_
#define TDW_FOUNDATION_BOOT_STATE_H_

#include <string>
#include <string_view>

#include "foundation/record/record.h"

namespace tdw {

// The boot state, "state.json", which the launcher writes too. Its values are
// version identifiers: the SHA-256 of an update's "launcher.bin".
class BootState final : public Record<BootState, OptionalString, OptionalString,
                                      OptionalString, Array<std::string>> {
 public:
  static constexpr std::string_view kTypeName = "BootState";
  static constexpr std::string_view kMemberNames[] = {"Current", "Previous",
                                                      "Booting", "Rejected"};

  explicit BootState(OptionalString current = {}, OptionalString previous = {},
                     OptionalString booting = {},
                     Array<std::string> rejected = {});

  // The update to start; absent for the build in the bootstrap's own file.
  const OptionalString& Current() const { return Get<0>(); }
  // The update to fall back to.
  const OptionalString& Previous() const { return Get<1>(); }
  // The update whose start has begun and is not yet confirmed.
  const OptionalString& Booting() const { return Get<2>(); }
  // The updates rolled back so far, oldest first. Only the launcher acts on it.
  const Array<std::string>& Rejected() const { return Get<3>(); }

  BootState WithBooting(OptionalString booting) const;

  // The state in which Previous has become Current, nothing is booting, and
  // Rejected is an array of the old values and the old Current, each once.
  BootState RolledBack() const;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_BOOT_STATE_H_
