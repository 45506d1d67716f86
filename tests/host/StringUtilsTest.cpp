/*
 * Tests that split on ';' keeps every field, including empty ones at the start, middle and end, so
 * in every case here n separators give n + 1 fields.
 */
#include <StringUtils.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct SplitCase {
    std::string name;
    std::string text;
    std::vector<std::string> fields;
};

class StringUtilsSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StringUtilsSplit, KeepsEveryField) {
    const SplitCase& c = GetParam();
    // Characters other than the separator are kept as they are, so a trailing carriage return
    // stays in the last field.
    EXPECT_EQ(StringUtils::split(c.text, ';'), c.fields);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringUtilsSplit,
    ::testing::ValuesIn(std::vector<SplitCase>{
        {"plain", "7;A", {"7", "A"}},
        {"emptyInside", "a;;b", {"a", "", "b"}},
        {"trailingEmpty", "a;b;", {"a", "b", ""}},
        {"leadingEmpty", ";a", {"", "a"}},
        {"noSeparator", "abc", {"abc"}},
        {"emptyText", "", {""}},
        {"onlySeparator", ";", {"", ""}},
        {"carriageReturnStays", "1;x\r", {"1", "x\r"}},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
