#ifndef TDW_FOUNDATION_CHUNK_REF_H_
#define TDW_FOUNDATION_CHUNK_REF_H_

#include <cstdint>
#include <string_view>

#include "foundation/record/record.h"

namespace tdw {

// One piece of a release file, named by its hash.
class ChunkRef final : public Record<ChunkRef, OptionalString, int64_t> {
 public:
  static constexpr std::string_view kTypeName = "ChunkRef";
  static constexpr std::string_view kMemberNames[] = {"Sha256", "Size"};

  using Record::Record;

  const OptionalString& Sha256() const { return Get<0>(); }
  int64_t Size() const { return Get<1>(); }
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_CHUNK_REF_H_
