#ifndef TDW_FOUNDATION_TEXT_PATH_SET_H_
#define TDW_FOUNDATION_TEXT_PATH_SET_H_

#include <string>
#include <string_view>
#include <unordered_set>

namespace tdw {

// A set of manifest paths that ignores letter case, as a file system may, by
// Unicode's simple upper-case mapping.
class PathSet {
 public:
  // False when the set held the path already.
  bool Add(std::string_view path);

  // False when the set did not hold the path.
  bool Remove(std::string_view path);

  bool IsEmpty() const { return upper_case_paths_.empty(); }

  // Whether one path stands where another needs a directory.
  bool HasDirectoryConflict() const;

 private:
  std::unordered_set<std::string> upper_case_paths_;
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_TEXT_PATH_SET_H_
