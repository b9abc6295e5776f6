/*
 * Holds one constant instance that pairs each record with its JSON type information, every one
 * refusing unknown members.
 */
#include "foundation/bundle_json.h"

namespace tdw {

const BundleJson& BundleJson::Default() {
  using enum JsonReader::UnknownMembers;
  static constexpr BundleJson kInstance{
      JsonTypeInfo<tdw::BootState>(kRefuse),
      JsonTypeInfo<tdw::BundleManifest>(kRefuse),
      JsonTypeInfo<tdw::UpdateReceipt>(kRefuse)};
  return kInstance;
}

}  // namespace tdw
