#ifndef TDW_FOUNDATION_APP_PATHS_H_
#define TDW_FOUNDATION_APP_PATHS_H_

#include <string>
#include <string_view>

#include "foundation/record/record.h"

namespace tdw {

// The directories of one installation. Nothing here creates them.
class AppPaths final : public Record<AppPaths, std::string, std::string,
                                     std::string, std::string, OptionalString> {
 public:
  static constexpr std::string_view kTypeName = "AppPaths";
  static constexpr std::string_view kMemberNames[] = {
      "Config", "Data", "Cache", "Launcher", "Installation"};

  // The single-directory layout when "launcher-layout.txt" lies beside the
  // executable, otherwise the per-user layout. The executable is
  // `host_executable`, else TDW_BOOT_HOST, else the running one; an empty path
  // counts as none. Throws IoError for a damaged marker and the link error for
  // a link on the way to it, in either layout.
  static AppPaths Current(const OptionalString& host_executable);

  // The single-directory layout under `directory`. Throws IoError for the root
  // of the file system and the link error for a link on any of the paths.
  static AppPaths ForInstallation(const std::string& directory);

  // The per-user layout under the XDG base directories. Its paths are relative
  // when the home directory cannot be read.
  static AppPaths Legacy();

  const std::string& Config() const { return Get<0>(); }
  const std::string& Data() const { return Get<1>(); }
  const std::string& Cache() const { return Get<2>(); }
  // Where the bootstrap keeps all of its own files.
  const std::string& Launcher() const { return Get<3>(); }
  // Absent in the per-user layout.
  const OptionalString& Installation() const { return Get<4>(); }

 private:
  explicit AppPaths(Record members) : Record(std::move(members)) {}
};

}  // namespace tdw

#endif  // TDW_FOUNDATION_APP_PATHS_H_
