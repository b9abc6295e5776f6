#ifndef TDW_FOUNDATION_PLATFORM_LITTLE_ENDIAN_H_
#define TDW_FOUNDATION_PLATFORM_LITTLE_ENDIAN_H_

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tdw::LittleEndian {

static_assert(std::endian::native == std::endian::little);

// The integer at `offset`. Callers test their input's size and report it in
// their own words; std::out_of_range is the safety net behind them.
template <std::integral T>
T Load(std::string_view bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
    throw std::out_of_range("An integer lies beyond the end of the data.");
  }
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

template <std::integral T>
std::string Bytes(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace tdw::LittleEndian

#endif  // TDW_FOUNDATION_PLATFORM_LITTLE_ENDIAN_H_
