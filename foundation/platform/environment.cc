#include "foundation/platform/environment.h"

#include <pwd.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace tdw::Environment {
namespace {

std::string HomeInPasswordDatabase() {
  std::vector<char> buffer(1024);
  passwd entry;
  passwd* found = nullptr;
  while (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) ==
         ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  return found != nullptr && found->pw_dir != nullptr ? found->pw_dir : "";
}

}  // namespace

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

std::vector<std::string> Variables() {
  std::vector<std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    variables.emplace_back(*entry);
  }
  return variables;
}

std::optional<std::string> ProcessPath() {
  std::error_code error;
  std::string path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return path;

  const auto* started_as = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (started_as == nullptr) return std::nullopt;
  path = std::filesystem::canonical(started_as, error);
  if (error) return std::nullopt;
  return path;
}

std::string HomeDirectory() {
  std::string home = Variable("HOME").value_or("");
  if (home.empty()) home = HomeInPasswordDatabase();
  if (home.empty()) home = '/';
  return access(home.c_str(), R_OK) == 0 ? home : "";
}

}  // namespace tdw::Environment
