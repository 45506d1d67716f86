#include "tests/importer/support/ProgramControl.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kovatest {
void refuseModeChanges() {
    // fchmodat2 (452) is newer than these headers may be.
    const unsigned int modeChanges[] = {SYS_chmod, SYS_fchmod, SYS_fchmodat, 452};
    // Off x86-64 the jump does not skip the first allow, so every call passes there, as the
    // numbers below are x86-64 ones.
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (unsigned int call : modeChanges) {
        // A match falls through to the EPERM return; any other number jumps over it to the next
        // test, so four calls give 13 instructions.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // The kernel wants no_new_privs set before an unprivileged process installs a filter; both
    // pass to children and across exec.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        throw std::runtime_error(std::string("cannot refuse mode changes: ") + std::strerror(errno));
}

namespace {
// The text of a path argument of a stopped tracee.
std::string pathAt(pid_t pid, unsigned long long address) {
    char buffer[4096];
    const iovec local{buffer, sizeof buffer - 1};
    const iovec remote{reinterpret_cast<void*>(address), sizeof buffer - 1};
    const ssize_t n = process_vm_readv(pid, &local, 1, &remote, 1, 0);
    if (n <= 0) return "";
    buffer[n] = '\0';
    return buffer;
}
}  // namespace

int runSignalledAfterOpening(const std::vector<std::string>& argv, const std::string& prefix, int signal) {
    std::vector<char*> words;
    for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // PTRACE_TRACEME makes a successful execv stop the child before the program runs, so
        // options are set in time; 127 marks a failed exec.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(words[0], words.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);  // stopped at the exec
    // TRACESYSGOOD marks system-call stops as SIGTRAP|0x80, apart from real signals; EXITKILL
    // kills the program if this process ends first, as when an exception leaves the loop.
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool isWatched = false;  // the open under way names a watched file
    int pending = 0;         // a signal of the program's own, passed on
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, pending) != 0)
            throw std::runtime_error(std::string("ptrace: ") + std::strerror(errno));
        pending = 0;
        if (waitpid(pid, &status, 0) < 0) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
        if (WIFEXITED(status) || WIFSIGNALED(status)) return status;
        // Any other stop is a signal meant for the program; it is delivered on the next resume
        // rather than dropped.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pending = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) continue;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            const unsigned long long call = info.entry.nr;
            // open takes the path first, openat second after its directory descriptor; rfind at 0
            // tests that the path starts with prefix.
            isWatched = (call == SYS_openat && pathAt(pid, info.entry.args[1]).rfind(prefix, 0) == 0) ||
                        (call == SYS_open && pathAt(pid, info.entry.args[0]).rfind(prefix, 0) == 0);
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && isWatched && info.exit.is_error == 0) {
            // Pending when the open returns: the program meets the signal at its next instruction.
            kill(pid, signal);
            // Detaching lets the program run into the already queued signal; the wait then
            // collects it as this process's child, retrying when interrupted.
            ptrace(PTRACE_DETACH, pid, nullptr, 0);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return status;
        }
    }
}
}  // namespace kovatest
