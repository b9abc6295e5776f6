#ifndef TDW_FOUNDATION_UPDATE_RECEIPT_H_
#define TDW_FOUNDATION_UPDATE_RECEIPT_H_

#include <string_view>

#include "foundation/record/record.h"

namespace tdw {

// The "receipt.json" of an installed update: its signed release manifest.
class UpdateReceipt final : public Record<UpdateReceipt, OptionalString,
                                          OptionalString, OptionalString> {
 public:
  static constexpr std::string_view kTypeName = "UpdateReceipt";
  static constexpr std::string_view kMemberNames[] = {
      "ManifestBase64", "ManifestSha256", "ManifestSignature"};

  using Record::Record;

  const OptionalString& ManifestBase64() const { return Get<0>(); }
  // Digest and signature are those of the decoded document.
  const OptionalString& ManifestSha256() const { return Get<1>(); }
  const OptionalString& ManifestSignature() const { return Get<2>(); }
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_UPDATE_RECEIPT_H_
