#ifndef TDW_FOUNDATION_JSON_JSON_NAMES_H_
#define TDW_FOUNDATION_JSON_JSON_NAMES_H_

#include <string>
#include <string_view>
#include <vector>

#include "foundation/record/record.h"

namespace tdw {

// The JSON names of a record's members in declaration order: their own names
// with the first letter in lower case. None of them needs escaping.
template <RecordType T>
const std::vector<std::string>& JsonNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> camel_case;
    for (const std::string_view name : T::kMemberNames) {
      camel_case.emplace_back(name).front() += 'a' - 'A';
    }
    return camel_case;
  }();
  return names;
}

}  // namespace tdw

#endif  // TDW_FOUNDATION_JSON_JSON_NAMES_H_
