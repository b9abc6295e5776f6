#ifndef TDW_FOUNDATION_DELIVERY_JSON_H_
#define TDW_FOUNDATION_DELIVERY_JSON_H_

#include "foundation/json/json_type_info.h"
#include "foundation/launcher_manifest.h"

namespace tdw {

// The contract of release manifests: a member that the record lacks is skipped
// with its whole value, so that a release can say more than we understand.
struct DeliveryJson {
  static const DeliveryJson& Default();

  const JsonTypeInfo<tdw::LauncherManifest> LauncherManifest;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_DELIVERY_JSON_H_
