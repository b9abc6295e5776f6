#include "foundation/build_info.h"

namespace tdw::BuildInfo {

std::string Platform() { return "linux-x64"; }

std::string ArtifactKey() { return TDW_ARTIFACT_KEY; }

std::string ManifestKey() { return TDW_MANIFEST_KEY; }

}  // namespace tdw::BuildInfo
