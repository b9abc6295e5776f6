/*
 * Keeps paths in upper case, so that insertion, removal and the search for conflicts all compare
 * the same form.
 */
#include "foundation/text/path_set.h"

#include "foundation/text/unicode.h"

namespace tdw {

bool PathSet::Add(std::string_view path) {
  return upper_case_paths_.insert(Unicode::ToUpper(path)).second;
}

bool PathSet::Remove(std::string_view path) {
  return upper_case_paths_.erase(Unicode::ToUpper(path)) != 0;
}

bool PathSet::HasDirectoryConflict() const {
  for (const std::string& path : upper_case_paths_) {
    // Tests each proper prefix that ends before a '/': for "A/B/C" these are "A" and "A/B". The
    // whole path is left out, as it would find itself.
    for (size_t end = path.find('/'); end != std::string::npos;
         end = path.find('/', end + 1)) {
      if (upper_case_paths_.contains(path.substr(0, end))) return true;
    }
  }
  return false;
}

}  // namespace tdw
