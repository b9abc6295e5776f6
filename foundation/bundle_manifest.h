/*
 * Describes a whole build as a record of plain values, which the JSON code fills by position and
 * the accessors read by index.
 */
#ifndef TDW_FOUNDATION_BUNDLE_MANIFEST_H_
#define TDW_FOUNDATION_BUNDLE_MANIFEST_H_

#include <cstdint>
#include <string_view>

#include "foundation/bundle_entry.h"
#include "foundation/record/record.h"

namespace tdw {

// The manifest of a build, "bundle.json".
class BundleManifest final
    : public Record<BundleManifest, int32_t, OptionalString, OptionalString,
                    OptionalString, Array<BundleEntry>> {
 public:
  static constexpr std::string_view kTypeName = "BundleManifest";
  // The order must follow the template arguments and the indices below. In JSON the first letter
  // is lower case, as in "entryPoint".
  static constexpr std::string_view kMemberNames[] = {
      "Schema", "Version", "Platform", "EntryPoint", "Files"};

  using Record::Record;

  int32_t Schema() const { return Get<0>(); }
  const OptionalString& Version() const { return Get<1>(); }
  const OptionalString& Platform() const { return Get<2>(); }
  // The Path of the file to start.
  const OptionalString& EntryPoint() const { return Get<3>(); }
  // The list itself can be null, and so can an entry in it.
  const Array<BundleEntry>& Files() const { return Get<4>(); }
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_BUNDLE_MANIFEST_H_
