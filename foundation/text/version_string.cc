/*
 * Validates version numbers by counting the dots first and then testing each component between
 * them.
 */
#include "foundation/text/version_string.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ranges>

namespace tdw::VersionString {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The order of trimming is part of the syntax: NULs go first, then white space, so "2 \0" passes,
// but "2\0 " keeps its NUL and fails.
bool IsComponent(std::string_view text) {
  while (text.ends_with('\0')) text.remove_suffix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  // from_chars takes no sign for an unsigned type, so a second one, as in "+-0", fails there, as
  // does white space after the sign.
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  return error == std::errc() && end == text.end() &&
         value <= (negative ? 0u : uint32_t{INT32_MAX});
}

}  // namespace

bool IsValid(std::optional<std::string_view> text) {
  if (!text) return false;
  const auto dots = std::ranges::count(*text, '.');
  return dots >= 1 && dots <= 3 &&
         std::ranges::all_of(std::views::split(*text, '.'), [](auto component) {
           return IsComponent({component.begin(), component.end()});
         });
}

}  // namespace tdw::VersionString
