/*
 * Helpers for death tests: they redirect the child's standard streams with dup2 and switch off
 * LeakSanitizer's exit check through the hook below. exactLine builds an anchored pattern with
 * every special character escaped.
 */
#include "tests/support/Fatal.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {
bool leakCheckOff = false;
}

// LeakSanitizer asks this hook before its check at exit; a non-zero answer skips the check.
extern "C" int __lsan_is_turned_off() { return leakCheckOff ? 1 : 0; }

namespace kovatest {
void enterFatalChild() {
    leakCheckOff = true;
    // Flushing first keeps output already buffered from going to the new descriptor.
    std::cout.flush();
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

void silenceStandardOutput() {
    std::cout.flush();
    std::fflush(stdout);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    close(devNull);
}

void silenceStandardError() {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
    close(devNull);
}

std::string exactLine(const std::string& text) {
    std::string pattern = "^";
    for (char c : text) {
        // Each POSIX extended special character gets a backslash, so "a.b" becomes "^a\.b\n$".
        if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "\n$";
}
}  // namespace kovatest
