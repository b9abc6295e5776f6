#include "foundation/app_paths.h"

#include <fcntl.h>

#include "foundation/platform/environment.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/platform/paths.h"
#include "foundation/safe_files.h"
#include "foundation/text/text_encoding.h"
#include "foundation/text/unicode.h"

namespace tdw {
namespace {

constexpr int64_t kMaxMarkerSize = 64;

bool NamesSingleDirectoryLayout(const std::string& marker) {
  if (FileSystem::FileSize(marker) > kMaxMarkerSize) return false;
  File file(marker, O_RDONLY | O_NOFOLLOW, File::Lock::kNone);
  return Unicode::Trim(TextEncoding::Decode(file.ReadToEnd())) ==
         "single-directory-v1";
}

std::string UserDirectory(const char* xdg_variable, const std::string& home,
                          std::string_view default_under_home) {
  std::string base = Environment::Variable(xdg_variable).value_or("");
  if (!base.starts_with('/')) base = Paths::Combine(home, default_under_home);
  return Paths::Combine(base, "tesseldawn");
}

}  // namespace

AppPaths AppPaths::Current(const OptionalString& host_executable) {
  std::string executable = host_executable.value_or("");
  if (executable.empty()) {
    executable = Environment::Variable("TDW_BOOT_HOST").value_or("");
  }
  if (executable.empty()) executable = Environment::ProcessPath().value_or("");
  if (executable.empty()) return Legacy();

  const std::string directory =
      Paths::Parent(Paths::Absolute(executable)).value_or("/");
  const std::string marker = SafeFiles::Join(directory, "launcher-layout.txt");
  if (!FileSystem::FileExists(marker)) return Legacy();
  if (!NamesSingleDirectoryLayout(marker)) {
    throw IoError(
        "Повреждён файл расположения лаунчера. "
        "Повторите установку в ту же папку.");
  }
  return ForInstallation(directory);
}

AppPaths AppPaths::ForInstallation(const std::string& directory) {
  const std::string root =
      Paths::TrimTrailingSeparator(Paths::Absolute(directory));
  if (root == "/") {
    throw IoError("Выберите отдельную папку для лаунчера, а не корень диска.");
  }
  // Braces fix the order of the joins, and so which link is reported.
  return AppPaths(Record{
      SafeFiles::Join(root, "config"), SafeFiles::Join(root, "games"),
      SafeFiles::Join(root, "cache"), SafeFiles::Join(root, "app"), root});
}

AppPaths AppPaths::Legacy() {
  const std::string home = Environment::HomeDirectory();
  const std::string data = UserDirectory("XDG_DATA_HOME", home, ".local/share");
  return AppPaths(Record(UserDirectory("XDG_CONFIG_HOME", home, ".config"),
                         data, UserDirectory("XDG_CACHE_HOME", home, ".cache"),
                         Paths::Combine(data, "launcher"), std::nullopt));
}

}  // namespace tdw
