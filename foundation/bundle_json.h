#ifndef TDW_FOUNDATION_BUNDLE_JSON_H_
#define TDW_FOUNDATION_BUNDLE_JSON_H_

#include "foundation/boot_state.h"
#include "foundation/bundle_manifest.h"
#include "foundation/json/json_type_info.h"
#include "foundation/update_receipt.h"

namespace tdw {

// The contract of "state.json", "bundle.json" and "receipt.json": a member that
// the record lacks is an error, at every level.
struct BundleJson {
  static const BundleJson& Default();

  const JsonTypeInfo<tdw::BootState> BootState;
  const JsonTypeInfo<tdw::BundleManifest> BundleManifest;
  const JsonTypeInfo<tdw::UpdateReceipt> UpdateReceipt;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_BUNDLE_JSON_H_
