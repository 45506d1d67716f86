#pragma once

#include <gtest/gtest.h>

namespace kovatest {
// Prepares a death-test child: standard output goes to standard error (the matcher reads only
// standard error, and some fatal messages go to standard output) and the leak check at exit
// is off (the process ends with its objects alive on purpose).
void enterFatalChild();
}

// Expects statement to end the process with exit(-1) (status 255) and a message matching pattern.
#define EXPECT_FATAL(statement, pattern)                                                \
    EXPECT_EXIT(                                                                        \
        {                                                                               \
            ::kovatest::enterFatalChild();                                              \
            statement;                                                                  \
        },                                                                              \
        ::testing::ExitedWithCode(255), pattern)
