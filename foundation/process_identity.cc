#include "foundation/process_identity.h"

#include <sys/prctl.h>

namespace tdw::ProcessIdentity {

void SetLauncherName() { SetName(PR_SET_NAME, "TDW Launcher", 0, 0, 0); }

int SetName(int option, const std::string& name, uint64_t third,
            uint64_t fourth, uint64_t fifth) {
  return prctl(option, name.c_str(), third, fourth, fifth);
}

}  // namespace tdw::ProcessIdentity
