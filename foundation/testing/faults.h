#ifndef TDW_FOUNDATION_TESTING_FAULTS_H_
#define TDW_FOUNDATION_TESTING_FAULTS_H_

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "foundation/platform/cancellation_token.h"

// Ways to put the code under test into unusual surroundings.
namespace tdw::test {

// Sets a variable, or unsets it for an absent value, until the scope ends.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value);
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable();

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask);
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;
  ~ScopedUmask();

 private:
  mode_t saved_;
};

// Runs `body` while every call of one system call fails with `error_number`.
// What `body` throws reaches the caller.
void WithFailingSyscall(int syscall_number, int error_number,
                        const std::function<void()>& body);

// Like WithFailingSyscall for stat alone: lstat and fstat, which are the same
// system call with a flag, go on working.
void WithFailingStat(int error_number, const std::function<void()>& body);

// Runs `body` with file modes enforced, even when the tests run as root.
void WithoutPrivileges(const std::function<void()>& body);

CancellationToken CancelledToken();

}  // namespace tdw::test

#endif  // TDW_FOUNDATION_TESTING_FAULTS_H_
