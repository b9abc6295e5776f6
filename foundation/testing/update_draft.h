#ifndef TDW_FOUNDATION_TESTING_UPDATE_DRAFT_H_
#define TDW_FOUNDATION_TESTING_UPDATE_DRAFT_H_

#include <cstdint>
#include <string>

#include "foundation/record/record.h"
#include "foundation/update_receipt.h"

namespace tdw::test {

// A valid update, signed with the development keys, for a test to install as
// the launcher would or to spoil first.
struct UpdateDraft {
  // `launcher` becomes "launcher.bin" and should carry the marker of 1.2.3.
  explicit UpdateDraft(std::string launcher);

  // The release manifest's JSON.
  std::string Document() const;

  // Writes the update under the launcher directory `root`.
  void Install(const std::string& root) const;

  std::string artifact;
  // The version identifier, which names the directory.
  std::string id;

  int32_t schema_version = 2;
  OptionalString kind = "launcher";
  OptionalString version = "1.2.3";
  OptionalString platform = "linux-x64";
  OptionalString artifact_signature;
  int64_t artifact_size;
  OptionalString artifact_sha256;

  // When present, these replace what Install would derive.
  OptionalString document;
  OptionalString receipt;
};

// The receipt of `document`, signed with the development manifest key.
UpdateReceipt ReceiptFor(const std::string& document);

}  // namespace tdw::test

#endif  // TDW_FOUNDATION_TESTING_UPDATE_DRAFT_H_
