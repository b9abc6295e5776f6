#ifndef TDW_FOUNDATION_RELEASE_FILE_H_
#define TDW_FOUNDATION_RELEASE_FILE_H_

#include <cstdint>
#include <string_view>

#include "foundation/chunk_ref.h"
#include "foundation/record/record.h"

namespace tdw {

// One file of a release.
class ReleaseFile final : public Record<ReleaseFile, OptionalString, int64_t,
                                        OptionalString, bool, Array<ChunkRef>> {
 public:
  static constexpr std::string_view kTypeName = "ReleaseFile";
  static constexpr std::string_view kMemberNames[] = {"Path", "Size", "Sha256",
                                                      "Executable", "Chunks"};

  using Record::Record;

  const OptionalString& Path() const { return Get<0>(); }
  int64_t Size() const { return Get<1>(); }
  const OptionalString& Sha256() const { return Get<2>(); }
  bool Executable() const { return Get<3>(); }
  const Array<ChunkRef>& Chunks() const { return Get<4>(); }
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_RELEASE_FILE_H_
