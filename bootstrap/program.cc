#include "bootstrap/program.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "bootstrap/instance_lock.h"
#include "bootstrap/launch_attempt.h"
#include "foundation/app_paths.h"
#include "foundation/build_info.h"
#include "foundation/platform/environment.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/paths.h"
#include "foundation/process_identity.h"
#include "foundation/safe_files.h"
#include "foundation/text/text_encoding.h"
#include "foundation/update_store.h"

namespace tdw::Program {
namespace {

// The current update, then whatever its rollback leaves current.
constexpr int kMaxAttempts = 2;

int Launch(const RunContext& context) {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    // A restart that failed has already let the lock go.
    context.lock.Acquire();
    const std::optional<int> exit_code =
        LaunchAttempt::Run(context, context.store.ReadState());
    if (exit_code) return *exit_code;
  }
  return EXIT_FAILURE;
}

int Run(const std::vector<std::string>& arguments) {
  ProcessIdentity::SetLauncherName();
  const OptionalString host_path = Environment::ProcessPath();
  const std::string launcher_directory =
      Paths::Absolute(AppPaths::Current(host_path).Launcher());
  SafeFiles::PrivateDirectory(launcher_directory);
  InstanceLock lock(launcher_directory);

  const UpdateStore store(BuildInfo::ArtifactKey(), BuildInfo::ManifestKey(),
                          BuildInfo::Platform(), launcher_directory);
  // The last run began to start an update and never saw it confirm.
  if (store.ReadState().Booting()) store.RejectCurrent();

  if (!host_path) throw IoError("Не найден файл загрузчика.");
  return Launch({arguments, *host_path, lock, store});
}

void Report(std::string message) {
  // A path or a JSON member name inside the message may hold line ends.
  std::ranges::replace_if(
      message, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  const std::string line = TextEncoding::EncodeForLocale(message + '\n');
  // The exit code must not depend on somebody still reading.
  std::signal(SIGPIPE, SIG_IGN);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

int Main(const std::vector<std::string>& arguments) {
  try {
    return Run(arguments);
  } catch (const std::exception& failure) {
    Report(failure.what());
    return EXIT_FAILURE;
  }
}

}  // namespace tdw::Program
