#include "bootstrap/program.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "bootstrap/instance_lock.h"
#include "foundation/app_paths.h"
#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/process_identity.h"
#include "foundation/safe_files.h"
#include "foundation/text_encoding.h"

namespace tdw::Program {
namespace {

int Run(const std::vector<std::string>&) {
  ProcessIdentity::SetLauncherName();
  const OptionalString host_path = Environment::ProcessPath();
  const std::string launcher_directory =
      Paths::Absolute(AppPaths::Current(host_path).Launcher());
  SafeFiles::PrivateDirectory(launcher_directory);
  InstanceLock lock(launcher_directory);

  if (!host_path) throw IoError("Не найден файл загрузчика.");
  throw IoError("Не удалось запустить интерфейс.");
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
