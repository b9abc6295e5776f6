#ifndef TDW_FOUNDATION_DELIVERY_VALIDATION_H_
#define TDW_FOUNDATION_DELIVERY_VALIDATION_H_

#include <optional>
#include <vector>

#include "foundation/release_file.h"

namespace tdw::DeliveryValidation {

// Throws InvalidDataError unless the files of a release are consistent: valid
// paths that differ in more than letter case and leave room for each other's
// directories, valid sizes and hashes, and chunks of 1 byte to 64 MiB that
// agree with each other and add up to their file. Afterwards no file, path,
// hash or chunk is absent. Reads nothing from disk.
void Files(const std::vector<std::optional<ReleaseFile>>& files);

}  // namespace tdw::DeliveryValidation

#endif  // TDW_FOUNDATION_DELIVERY_VALIDATION_H_
