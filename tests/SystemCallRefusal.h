#pragma once
// One kind of system call made to fail in a test's child process, as on a system or
// filesystem without it, or as a disk that fails.
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

namespace testsupport {

// The calls numbered nr fail with err, or only those whose argument flagsArg holds flag.
struct Refusal {
  const char* what;
  long nr;
  int err;
  int flagsArg = -1;
  uint32_t flag = 0;
};
inline const Refusal kNoUnnamedFiles{"no unnamed files", SYS_openat, EOPNOTSUPP, 2, O_TMPFILE & ~O_DIRECTORY};
inline const Refusal kNoNamingOfUnnamedFiles{"unnamed files that cannot be named", SYS_linkat, EPERM};

// Applies the refusal to this process for the rest of its life (a child's); false where
// system calls cannot be filtered here.
inline bool Refuse(const Refusal& r) {
#if defined(__x86_64__)
  constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  std::vector<sock_filter> f = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(r.nr), 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  if (r.flagsArg >= 0) {
    // The low half of the argument, on these little-endian machines.
    f.push_back(
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<uint32_t>(offsetof(seccomp_data, args) + 8 * r.flagsArg)));
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, r.flag, 1, 0));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  }
  f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<uint32_t>(r.err) & SECCOMP_RET_DATA)));
  const sock_fprog program{static_cast<unsigned short>(f.size()), f.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace testsupport
