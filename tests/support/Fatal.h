#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kovatest {
// Prepares a death-test child: standard output goes to standard error (the matcher reads only
// standard error, and some fatal messages go to standard output) and the leak check at exit
// is off (the process ends with its objects alive on purpose).
void enterFatalChild();
// Inside a death-test child, after enterFatalChild: standard output goes to /dev/null, so a pattern
// can only match what was written on standard error.
void silenceStandardOutput();
// Inside a death-test child, after enterFatalChild: standard error goes to /dev/null, so a pattern
// can only match what was written on standard output.
void silenceStandardError();
// A pattern that matches exactly text followed by one line end, and nothing else.
std::string exactLine(const std::string& text);
}

// Expects statement to end the process with exit(-1) (status 255) and a message matching pattern.
#define EXPECT_FATAL(statement, pattern)                                                \
    EXPECT_EXIT(                                                                        \
        {                                                                               \
            ::kovatest::enterFatalChild();                                              \
            statement;                                                                  \
        },                                                                              \
        ::testing::ExitedWithCode(255), pattern)

// As EXPECT_FATAL, but the message must come on standard error: standard output is dropped.
#define EXPECT_FATAL_ON_STDERR(statement, pattern)                                      \
    EXPECT_FATAL(                                                                       \
        {                                                                               \
            ::kovatest::silenceStandardOutput();                                        \
            statement;                                                                  \
        },                                                                              \
        pattern)

// As EXPECT_FATAL, but the message must come on standard output: standard error is dropped.
#define EXPECT_FATAL_ON_STDOUT(statement, pattern)                                      \
    EXPECT_FATAL(                                                                       \
        {                                                                               \
            ::kovatest::silenceStandardError();                                         \
            statement;                                                                  \
        },                                                                              \
        pattern)
