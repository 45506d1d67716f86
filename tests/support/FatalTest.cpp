#include "tests/support/Fatal.h"

#include <cstdlib>
#include <iostream>

namespace {
[[noreturn]] void failOnStandardOutput() {
    new int[4];  // alive at exit on purpose: the leak check must not change the exit code
    std::cout << "ERROR: printed on standard output" << std::endl;
    exit(-1);
}

TEST(FatalDeathTest, MatchesMessagesOfBothStreamsAndIgnoresLeaks) {
    EXPECT_FATAL(failOnStandardOutput(), "ERROR: printed on standard output");
    EXPECT_FATAL({ std::cerr << "on standard error" << std::endl; exit(-1); }, "on standard error");
}

TEST(FatalDeathTest, OnStderrIgnoresStandardOutput) {
    EXPECT_FATAL_ON_STDERR(
        {
            std::cout << "only on standard output" << std::endl;
            std::cerr << "on standard error" << std::endl;
            exit(-1);
        },
        "^on standard error\n$");
}
}  // namespace
