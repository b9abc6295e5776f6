#ifndef TDW_FOUNDATION_UPDATE_STORE_H_
#define TDW_FOUNDATION_UPDATE_STORE_H_

#include <string>

#include "foundation/boot_state.h"
#include "foundation/launcher_manifest.h"
#include "foundation/platform/cancellation_token.h"
#include "foundation/update_receipt.h"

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
  // A file that cannot be examined or read is the platform's error.
  BootState ReadState() const;

  // Replaces "state.json" atomically.
  void SaveState(const BootState& state) const;

  // Rolls the stored state back by one update (see BootState::RolledBack).
  void RejectCurrent() const;

  // The absolute path of "updates/<version>/launcher.bin", once VerifyAsync has
  // accepted it with the "receipt.json" beside it and its SHA-256 has proved to
  // be `version`. Writes nothing.
  std::string ResolveAsync(const std::string& version,
                           const CancellationToken& token) const;

  // The release manifest in `receipt`, once it has proved to be signed with the
  // manifest key and to describe a launcher for this platform that is exactly
  // the file at `artifact_path`, itself signed with the artifact key. Throws
  // InvalidDataError, FormatError, JsonError or the platform's errors.
  LauncherManifest VerifyAsync(const std::string& artifact_path,
                               const UpdateReceipt& receipt,
                               const CancellationToken& token) const;

 private:
  const std::string artifact_key_;
  const std::string manifest_key_;
  const std::string platform_;
  const std::string root_;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_UPDATE_STORE_H_
