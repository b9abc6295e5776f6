/*
 * Gives tests throwaway directories and short helpers for files, links and content. TempDir
 * supplies the root under which the other helpers usually work, and its destructor clears up
 * whatever they left there.
 */
#include "foundation/testing/files.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "foundation/crypto/hasher.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/platform/paths.h"
#include "foundation/text/hex.h"

namespace tdw::test {

namespace fs = std::filesystem;

TempDir::TempDir() : TempDir(fs::temp_directory_path()) {}

// canonical resolves links and throws if `parent` does not exist. mkdtemp then replaces the six X
// characters in path_ itself, so the member ends up with the real name.
TempDir::TempDir(const std::string& parent)
    : path_(fs::canonical(parent) / "tdw-test-XXXXXX") {
  if (mkdtemp(path_.data()) == nullptr) ThrowPlatformError(errno, path_);
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(std::string_view relative) const {
  return Paths::Combine(path_, relative);
}

void WriteFile(const std::string& path, std::string_view content) {
  fs::create_directories(fs::path(path).parent_path());
  File(path, O_WRONLY | O_CREAT | O_TRUNC, File::Lock::kNone)
      .Write(content, {});
}

void MakeLink(const std::string& path, const std::string& target) {
  fs::create_directories(fs::path(path).parent_path());
  fs::create_symlink(target, path);
}

void ReplaceByLink(const std::string& path) {
  // The rename must come first, as a link cannot be created over an existing name.
  fs::rename(path, path + "-real");
  fs::create_symlink(path + "-real", path);
}

std::string ReadFile(const std::string& path) {
  return File(path, O_RDONLY, File::Lock::kNone).ReadToEnd();
}

std::vector<std::string> List(const std::string& directory) {
  std::vector<std::string> names = FileSystem::ListDirectory(directory);
  // Directory order is unspecified, so sorting makes the result comparable.
  std::ranges::sort(names);
  return names;
}

mode_t ModeOf(const std::string& path) {
  // Follows links, so a link reports its target's mode.
  return static_cast<mode_t>(fs::status(path).permissions());
}

std::string HashOf(std::string_view content) {
  return Hex::Encode(Hasher::Sha256(content));
}

std::string Noise(size_t size) {
  std::string bytes(size, '\0');
  // A default-constructed engine has a fixed seed, hence the repeatable bytes.
  std::ranges::generate(bytes, std::mt19937());
  return bytes;
}

}  // namespace tdw::test
