#ifndef TDW_FOUNDATION_TESTING_ZIP_WRITER_H_
#define TDW_FOUNDATION_TESTING_ZIP_WRITER_H_

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tdw::test {

// An archive entry, with every field free to be wrong.
struct ZipItem {
  std::string name;
  std::string content = "";
  // 8 deflates the content; any other method leaves it as it is.
  uint16_t method = 8;
  uint32_t mode = S_IFREG | 0644;
  uint16_t flags = 0;
  std::optional<uint64_t> declared_length = {};
  // Written in place of what the method makes of the content.
  std::optional<std::string> raw_data = {};
};

enum class ZipFormat { kClassic, kZip64 };

std::string WriteZip(const std::vector<ZipItem>& items,
                     ZipFormat format = ZipFormat::kClassic,
                     const std::string& comment = "");

}  // namespace tdw::test

#endif  // TDW_FOUNDATION_TESTING_ZIP_WRITER_H_
