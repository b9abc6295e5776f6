#ifndef TDW_FOUNDATION_BUNDLE_ENTRY_H_
#define TDW_FOUNDATION_BUNDLE_ENTRY_H_

#include <cstdint>
#include <string_view>

#include "foundation/record/record.h"

namespace tdw {

// One file of a build.
class BundleEntry final : public Record<BundleEntry, OptionalString, int64_t,
                                        OptionalString, bool> {
 public:
  static constexpr std::string_view kTypeName = "BundleEntry";
  static constexpr std::string_view kMemberNames[] = {"Path", "Size", "Sha256",
                                                      "Executable"};

  using Record::Record;

  // A manifest path, and the exact name of the file's archive entry.
  const OptionalString& Path() const { return Get<0>(); }
  int64_t Size() const { return Get<1>(); }
  const OptionalString& Sha256() const { return Get<2>(); }
  bool Executable() const { return Get<3>(); }
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_BUNDLE_ENTRY_H_
