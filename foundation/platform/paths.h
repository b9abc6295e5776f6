#ifndef TDW_FOUNDATION_PLATFORM_PATHS_H_
#define TDW_FOUNDATION_PLATFORM_PATHS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Paths as text: nothing here resolves a link or looks at a file.
namespace tdw::Paths {

// Places a relative path under the working directory, resolves "." and ".."
// (never above "/") and collapses repeated '/'. A trailing '/' stays.
std::string Absolute(std::string_view path);

// An absolute path without its last segment; "/" has no parent.
std::optional<std::string> Parent(std::string_view absolute_path);

// Joins with one '/', or with none when `first` is empty or ends in '/'.
std::string Combine(std::string_view first, std::string_view second);

// Removes one trailing '/', except from "/" itself.
std::string TrimTrailingSeparator(std::string path);

// The pieces of `path` between its '/' characters, empty ones included.
std::vector<std::string_view> Segments(std::string_view path);

}  // namespace tdw::Paths

#endif  // TDW_FOUNDATION_PLATFORM_PATHS_H_
