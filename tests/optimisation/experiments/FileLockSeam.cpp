#include "tests/optimisation/experiments/FileLockSeam.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>

namespace {
std::atomic<int> refusal{0};

using FcntlFunction = int (*)(int, int, ...);
}  // namespace

extern "C" int fcntl(int descriptor, int command, ...) {
    // Every command takes one argument or none: the C library reads one pointer-sized word either way.
    va_list arguments;
    va_start(arguments, command);
    void* const argument = va_arg(arguments, void*);
    va_end(arguments);
    const int error = refusal.load();
    if (error != 0 && command == F_OFD_SETLKW) {
        errno = error;
        return -1;
    }
    // The next definition in lookup order: the sanitizer's interceptor or the C library's function.
    static const FcntlFunction next = reinterpret_cast<FcntlFunction>(dlsym(RTLD_NEXT, "fcntl"));
    return next(descriptor, command, argument);
}

namespace kovatest {
FileLockSeam::FileLockSeam(int error) {
    refusal = error;
}

FileLockSeam::~FileLockSeam() {
    refusal = 0;
}
}  // namespace kovatest
