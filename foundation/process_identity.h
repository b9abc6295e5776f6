#ifndef TDW_FOUNDATION_PROCESS_IDENTITY_H_
#define TDW_FOUNDATION_PROCESS_IDENTITY_H_

#include <cstdint>
#include <string>

namespace tdw::ProcessIdentity {

// Names the calling thread "TDW Launcher"; on the main thread that is the
// process name. Never fails.
void SetLauncherName();

// The C library's prctl, with its result unchanged.
int SetName(int option, const std::string& name, uint64_t third,
            uint64_t fourth, uint64_t fifth);

}  // namespace tdw::ProcessIdentity

#endif  // TDW_FOUNDATION_PROCESS_IDENTITY_H_
