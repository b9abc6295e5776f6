#ifndef TDW_FOUNDATION_TESTING_MATCHERS_H_
#define TDW_FOUNDATION_TESTING_MATCHERS_H_

#include <functional>
#include <ostream>
#include <string>

#include "foundation/platform/errors.h"
#include "foundation/record/record.h"
#include "gmock/gmock.h"

namespace tdw {

template <RecordType T>
void PrintTo(const T& record, std::ostream* out) {
  *out << record.ToString();
}

}  // namespace tdw

namespace tdw::test {

inline constexpr char kOk[] = "(no failure)";
inline constexpr char kInvalidPath[] = "Недопустимый путь в манифесте.";

// The message of the `Kind` of error that `body` throws, or kOk. Any other
// exception goes on and fails the test.
template <typename Kind = InvalidDataError>
std::string FailureOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const Kind& error) {
    return error.what();
  }
  return kOk;
}

inline std::string LinkMessage(const std::string& path) {
  return "Путь подменён символической ссылкой: " + path;
}

inline std::string InUseMessage(const std::string& path) {
  return "The process cannot access the file '" + path +
         "' because it is being used by another process.";
}

}  // namespace tdw::test

#endif  // TDW_FOUNDATION_TESTING_MATCHERS_H_
