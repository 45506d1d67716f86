/*
 * Tests the death-test helpers: a message is matched on whichever stream the macro keeps, leaked
 * memory does not change the exit status, and exactLine matches its text literally as one whole
 * line.
 */
#include "tests/support/Fatal.h"

#include <cstdlib>
#include <iostream>
#include <regex.h>

namespace {
[[noreturn]] void failOnStandardOutput() {
    new int[4];  // alive at exit on purpose: the leak check must not change the exit code
    std::cout << "ERROR: printed on standard output" << std::endl;
    exit(-1);
}

TEST(FatalDeathTest, MatchesMessagesOfBothStreamsAndIgnoresLeaks) {
    EXPECT_FATAL(failOnStandardOutput(), "ERROR: printed on standard output");
    // Without the ON_ variants both streams reach the matcher, so a message on standard error also
    // matches.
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

TEST(FatalDeathTest, OnStdoutIgnoresStandardErrorAndExactLineTakesTextLiterally) {
    EXPECT_FATAL_ON_STDOUT(
        {
            std::cerr << "only on standard error" << std::endl;
            std::cout << "Class::method() [1.5] failed" << std::endl;
            exit(-1);
        },
        ::kovatest::exactLine("Class::method() [1.5] failed"));
    // The death-test matcher's own flavour: POSIX extended expressions.
    regex_t exact;
    // A match needs the dot to be a literal dot, and a further line after the text fails because
    // the pattern ends in "\n$".
    ASSERT_EQ(regcomp(&exact, ::kovatest::exactLine("a.b()").c_str(), REG_EXTENDED | REG_NOSUB), 0);
    EXPECT_EQ(regexec(&exact, "a.b()\n", 0, nullptr, 0), 0);
    EXPECT_NE(regexec(&exact, "axb()\n", 0, nullptr, 0), 0);
    EXPECT_NE(regexec(&exact, "a.b()\nmore\n", 0, nullptr, 0), 0);
    regfree(&exact);
}
}  // namespace
