#ifndef TDW_FOUNDATION_UPDATE_STORE_H_
#define TDW_FOUNDATION_UPDATE_STORE_H_

#include <string>

#include "foundation/boot_state.h"

namespace tdw {

// The boot state and the installed updates of one launcher directory. Nothing
// is cached: the launcher writes these files too.
class UpdateStore {
 public:
  // The keys are Ed25519 public keys in hexadecimal; `root` is the absolute
  // path of the launcher directory.
  UpdateStore(std::string artifact_key, std::string manifest_key,
              std::string platform, std::string root);

  const std::string& ArtifactKey() const { return artifact_key_; }
  const std::string& ManifestKey() const { return manifest_key_; }
  const std::string& Platform() const { return platform_; }
  const std::string& Root() const { return root_; }

  std::string StatePath() const;

  // The empty state when "state.json" is missing, a directory or JSON null. A
  // link is the link error and a damaged file a JsonError; neither is repaired.
  BootState ReadState() const;

  // Replaces "state.json" atomically.
  void SaveState(const BootState& state) const;

  // Rolls the stored state back by one update (see BootState::RolledBack).
  void RejectCurrent() const;

 private:
  const std::string artifact_key_;
  const std::string manifest_key_;
  const std::string platform_;
  const std::string root_;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_UPDATE_STORE_H_
