#ifndef TDW_FOUNDATION_BUILD_INFO_H_
#define TDW_FOUNDATION_BUILD_INFO_H_

#include <string>

// Facts that are fixed when the program is built.
namespace tdw::BuildInfo {

// The platform tag that builds and updates must name.
std::string Platform();

// The Ed25519 public key, as 64 lowercase hexadecimal digits, that checks an
// update's executable: the CMake setting TDW_ARTIFACT_KEY.
std::string ArtifactKey();

// The key that checks an update's release manifest: TDW_MANIFEST_KEY.
std::string ManifestKey();

}  // namespace tdw::BuildInfo

#endif  // TDW_FOUNDATION_BUILD_INFO_H_
