#ifndef TDW_FOUNDATION_TESTING_FILES_H_
#define TDW_FOUNDATION_TESTING_FILES_H_

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace tdw::test {

// A new directory with a link-free path, removed with all it holds.
class TempDir {
 public:
  TempDir();
  explicit TempDir(const std::string& parent);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view relative) const;

 private:
  std::string path_;
};

// Both create missing parents.
void WriteFile(const std::string& path, std::string_view content);
void MakeLink(const std::string& path, const std::string& target);

// Moves what is at `path` aside and puts a link to it in its place.
void ReplaceByLink(const std::string& path);

std::string ReadFile(const std::string& path);

// The sorted names in a directory.
std::vector<std::string> List(const std::string& directory);

// The permission bits.
mode_t ModeOf(const std::string& path);

// The SHA-256 of `content` in lowercase hexadecimal.
std::string HashOf(std::string_view content);

// Bytes that do not compress, the same on every call.
std::string Noise(size_t size);

}  // namespace tdw::test

#endif  // TDW_FOUNDATION_TESTING_FILES_H_
