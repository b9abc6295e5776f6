#include "foundation/platform/paths.h"

#include <algorithm>
#include <filesystem>
#include <ranges>

#include "foundation/platform/errors.h"

namespace tdw::Paths {
namespace {

std::string WorkingDirectory() {
  std::error_code error;
  std::string directory = std::filesystem::current_path(error);
  if (error) ThrowPlatformError(error.value(), ".");
  return directory;
}

}  // namespace

// By hand, because lexically_normal turns "/a/." and "/a/b/.." into "/a/".
std::string Absolute(std::string_view path) {
  const std::string rooted = path.starts_with('/')
                                 ? std::string(path)
                                 : Combine(WorkingDirectory(), path);
  std::string result;
  for (const std::string_view segment : Segments(rooted)) {
    if (segment == "..") {
      if (!result.empty()) result.resize(result.rfind('/'));
    } else if (!segment.empty() && segment != ".") {
      result.append(1, '/').append(segment);
    }
  }
  if (result.empty() || path.ends_with('/')) result += '/';
  return result;
}

std::optional<std::string> Parent(std::string_view absolute_path) {
  const size_t last = absolute_path.find_last_not_of('/');
  if (last == std::string_view::npos) return std::nullopt;
  const size_t separator = absolute_path.rfind('/', last);
  return std::string(absolute_path.substr(0, std::max<size_t>(separator, 1)));
}

std::string Combine(std::string_view first, std::string_view second) {
  std::string result(first);
  if (!result.empty() && !result.ends_with('/')) result += '/';
  result += second;
  return result;
}

std::string TrimTrailingSeparator(std::string path) {
  if (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return path;
}

std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  for (const auto segment : std::views::split(path, '/')) {
    segments.emplace_back(segment.begin(), segment.end());
  }
  return segments;
}

}  // namespace tdw::Paths
