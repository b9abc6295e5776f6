#include "foundation/update_store.h"

#include <utility>

#include "foundation/bundle_json.h"
#include "foundation/file.h"
#include "foundation/file_system.h"
#include "foundation/paths.h"
#include "foundation/safe_files.h"

namespace tdw {

UpdateStore::UpdateStore(std::string artifact_key, std::string manifest_key,
                         std::string platform, std::string root)
    : artifact_key_(std::move(artifact_key)),
      manifest_key_(std::move(manifest_key)),
      platform_(std::move(platform)),
      root_(std::move(root)) {}

std::string UpdateStore::StatePath() const {
  return Paths::Combine(root_, "state.json");
}

BootState UpdateStore::ReadState() const {
  const std::string path = StatePath();
  SafeFiles::AssertNoLinks(path);
  if (!FileSystem::FileExists(path)) return BootState();
  return BundleJson::Default()
      .BootState.Parse(File::OpenRead(path).ReadToEnd())
      .value_or(BootState());
}

void UpdateStore::SaveState(const BootState& state) const {
  SafeFiles::AtomicWrite(StatePath(),
                         BundleJson::Default().BootState.Write(state));
}

void UpdateStore::RejectCurrent() const { SaveState(ReadState().RolledBack()); }

}  // namespace tdw
