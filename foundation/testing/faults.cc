/*
 * Alters the process or a thread for the length of a test. Variables and the umask are
 * process-wide and restored by destructors, whereas seccomp filters and dropped capabilities go to
 * a short-lived thread that runs the body and ends with it.
 */
#include "foundation/testing/faults.h"

#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <future>
#include <system_error>

#include "foundation/platform/environment.h"

namespace tdw::test {
namespace {

void SetVariable(const char* name, const std::optional<std::string>& value) {
  value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

// Filters and capabilities belong to a thread and cannot be undone, so they get
// a thread of their own.
void RunRestricted(const std::function<bool()>& restrict_thread,
                   const std::function<void()>& body) {
  // get() waits for the thread, which keeps the captured references valid, and rethrows what it
  // threw.
  std::async(std::launch::async, [&] {
    if (!restrict_thread()) {
      throw std::system_error(errno, std::generic_category(), "restriction");
    }
    body();
  }).get();
}

void RunFiltered(const sock_fprog& program, const std::function<void()>& body) {
  RunRestricted(
      [&] {
        // Without privileges, the kernel accepts a filter only after no_new_privs is set, so this
        // call comes first.
        return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
               prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
      },
      body);
}

}  // namespace

// Keeps the pointer, not a copy, so `name` must outlive the object. The old value is saved before
// the body overwrites it.
ScopedVariable::ScopedVariable(const char* name,
                               const std::optional<std::string>& value)
    : name_(name), saved_(Environment::Variable(name)) {
  SetVariable(name_, value);
}

ScopedVariable::~ScopedVariable() { SetVariable(name_, saved_); }

// umask returns the previous mask, so one call both sets and saves.
ScopedUmask::ScopedUmask(mode_t mask) : saved_(umask(mask)) {}

ScopedUmask::~ScopedUmask() { umask(saved_); }

void WithFailingSyscall(int syscall_number, int error_number,
                        const std::function<void()>& body) {
  // The jump counts are instructions to skip: a matching number falls through to the error, any
  // other skips one to the allow.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(syscall_number), 0,
               1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error_number),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
  RunFiltered({std::size(filter), filter}, body);
}

void WithFailingStat(int error_number, const std::function<void()>& body) {
  // The fourth argument holds the flags. Plain stat passes 0 and gets the error; lstat and fstat
  // pass a nonzero flag and skip to the allow, as do other system calls by jumping 3.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_newfstatat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[3])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error_number),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
  RunFiltered({std::size(filter), filter}, body);
}

void WithoutPrivileges(const std::function<void()>& body) {
  // Pid 0 means the calling thread. Clearing its capability sets removes root's bypass of file
  // modes, while the user ID stays the same.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
  RunRestricted([&] { return syscall(SYS_capset, &header, none) == 0; }, body);
}

CancellationToken CancelledToken() {
  // The stop state is shared, so the request outlasts the local source.
  std::stop_source source;
  source.request_stop();
  return CancellationToken(source.get_token());
}

}  // namespace tdw::test
