#include "foundation/delivery_json.h"

namespace tdw {

const DeliveryJson& DeliveryJson::Default() {
  static constexpr DeliveryJson kInstance{
      JsonTypeInfo<tdw::LauncherManifest>(JsonReader::UnknownMembers::kSkip)};
  return kInstance;
}

}  // namespace tdw
