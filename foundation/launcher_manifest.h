#ifndef TDW_FOUNDATION_LAUNCHER_MANIFEST_H_
#define TDW_FOUNDATION_LAUNCHER_MANIFEST_H_

#include <cstdint>
#include <string_view>

#include "foundation/record/record.h"
#include "foundation/release_file.h"

namespace tdw {

// The signed description of one launcher release.
class LauncherManifest final
    : public Record<LauncherManifest, int32_t, OptionalString, OptionalString,
                    OptionalString, OptionalString, bool, OptionalString,
                    OptionalString, std::optional<ReleaseFile>> {
 public:
  static constexpr std::string_view kTypeName = "LauncherManifest";
  static constexpr std::string_view kMemberNames[] = {
      "SchemaVersion", "Kind",      "ReleaseId",         "Version", "Platform",
      "Mandatory",     "Changelog", "ArtifactSignature", "Artifact"};

  using Record::Record;

  int32_t SchemaVersion() const { return Get<0>(); }
  const OptionalString& Kind() const { return Get<1>(); }
  const OptionalString& ReleaseId() const { return Get<2>(); }
  const OptionalString& Version() const { return Get<3>(); }
  const OptionalString& Platform() const { return Get<4>(); }
  bool Mandatory() const { return Get<5>(); }
  const OptionalString& Changelog() const { return Get<6>(); }
  const OptionalString& ArtifactSignature() const { return Get<7>(); }
  // The executable that an installed update holds as "launcher.bin".
  const std::optional<ReleaseFile>& Artifact() const { return Get<8>(); }
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_LAUNCHER_MANIFEST_H_
