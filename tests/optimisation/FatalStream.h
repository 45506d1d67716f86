#pragma once

#include "tests/support/Fatal.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// EXPECT_FATAL that also checks the stream: only the named stream reaches the matcher, and the
// pattern from exactLine matches the whole captured text, so a message on the other stream, a
// different text or a second line fails the test.
namespace kovatest {
enum class Stream { out, err };

inline void keepOnlyStream(Stream stream) {
    enterFatalChild();  // standard output now goes where standard error went
    int devNull = open("/dev/null", O_WRONLY);
    if (stream == Stream::out) {
        dup2(devNull, STDERR_FILENO);
    } else {
        std::fflush(stdout);
        dup2(devNull, STDOUT_FILENO);
    }
    close(devNull);
}

// A regex matching exactly text and one line end.
inline std::string exactLine(const std::string& text) {
    std::string pattern = "^";
    for (char c : text) {
        if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "\n$";
}
}  // namespace kovatest

#define EXPECT_FATAL_ON(stream, statement, text)                                                    \
    EXPECT_EXIT(                                                                                    \
        {                                                                                           \
            ::kovatest::keepOnlyStream(stream);                                                     \
            statement;                                                                              \
        },                                                                                          \
        ::testing::ExitedWithCode(255), ::kovatest::exactLine(text))
