#ifndef TDW_FOUNDATION_PLATFORM_ENVIRONMENT_H_
#define TDW_FOUNDATION_PLATFORM_ENVIRONMENT_H_

#include <optional>
#include <string>
#include <vector>

// What the process knows about itself and its user.
namespace tdw::Environment {

// Absent when the variable is not set.
std::optional<std::string> Variable(const char* name);

// Every variable as "NAME=value".
std::vector<std::string> Variables();

// The absolute path of the running executable with links resolved: the target
// of /proc/self/exe, else the file that AT_EXECFN names, else absent.
std::optional<std::string> ProcessPath();

// HOME unless it is empty, else the effective user's home in the password
// database, else "/". The empty string when the process may not read it.
std::string HomeDirectory();

}  // namespace tdw::Environment

#endif  // TDW_FOUNDATION_PLATFORM_ENVIRONMENT_H_
