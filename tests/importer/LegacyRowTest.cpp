#include "importer/LegacyRow.h"

#include "tests/importer/support/LegacyDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
// value is compared with EXPECT_EQ, so the parse must match it exactly, not within a tolerance;
// name becomes the test's suffix.
struct DoubleCase {
    std::string name;
    std::string text;
    double value;
};

class LegacyToDouble : public ::testing::TestWithParam<DoubleCase> {};

// Each text is read twice, once before and once while a CommaLocale object is alive, and both
// reads must give the same exact value.
TEST_P(LegacyToDouble, ReadsLikeStodInTheCLocale) {
    const DoubleCase& c = GetParam();
    EXPECT_EQ(Legacy::toDouble(c.text), c.value);
    kovatest::CommaLocale comma;
    EXPECT_EQ(Legacy::toDouble(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, LegacyToDouble,
    ::testing::ValuesIn(std::vector<DoubleCase>{
        {"plain", "9310412.75", 9310412.75},
        {"negative", "-0.0453", -0.0453},
        {"leadingBlanks", "  0.56", 0.56},
        {"trailingTextIgnored", "1.5x", 1.5},
        {"exponent", "1e3", 1000.0},
        {"integer", "22", 22.0},
    }),
    [](const auto& info) { return info.param.name; });

// A host GUI under a decimal-comma locale made std::stod stop at the '.'.
TEST(LegacyToDoubleTest, StodWouldMisreadUnderACommaLocale) {
    kovatest::CommaLocale comma;
    // Under the comma locale std::stod stops at the '.', so "0.56" reads as 0.
    EXPECT_EQ(std::stod("0.56"), 0.0);
    EXPECT_EQ(Legacy::toDouble("0.56"), 0.56);
}

// Fails the test when read returns normally. An exception of a type other than Error is not caught
// here.
template <class Error, class Read>
void expectError(Read read, const std::string& text, const std::string& what) {
    try {
        read(text);
        ADD_FAILURE() << "no exception for '" << text << "'";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), what) << text;
    }
}

TEST(LegacyToDoubleTest, KeepsTheExceptionsOfStod) {
    for (const char* text : {"", "abc", " ,5", "-"}) expectError<std::invalid_argument>(Legacy::toDouble, text, "stod");
    for (const char* text : {"1e999", "-1e999"}) expectError<std::out_of_range>(Legacy::toDouble, text, "stod");
}

TEST(LegacyToUnsigned32Test, ReadsIdsUpToThirtyTwoBits) {
    EXPECT_EQ(Legacy::toUnsigned32("0"), 0u);
    EXPECT_EQ(Legacy::toUnsigned32(" 21"), 21u);
    EXPECT_EQ(Legacy::toUnsigned32("7abc"), 7u);
    EXPECT_EQ(Legacy::toUnsigned32("4294967295"), 4294967295u);
}

// std::stoul accepted these and the narrowing to 32 bits turned them into other ids.
TEST(LegacyToUnsigned32Test, RefusesWhatWouldWrapIntoAnotherId) {
    // 4294967296 is one past the largest accepted value, 4294967295. Negative texts are refused
    // instead of being wrapped into large ids.
    for (const char* text : {"4294967296", "4294967297", "-1", "-18446744073709551615", "99999999999999999999"})
        expectError<std::out_of_range>(Legacy::toUnsigned32, text, "stoul");
    for (const char* text : {"", "x1", "-"}) expectError<std::invalid_argument>(Legacy::toUnsigned32, text, "stoul");
}

TEST(LegacyFieldTest, ShortRowNamesTheOperation) {
    const Legacy::Row row = {"1", "A"};
    EXPECT_EQ(Legacy::field(row, 1, "Op::step"), "A");
    // Index 2 is one past the row's two fields, and the message starts with the operation name
    // that was passed in.
    expectError<std::out_of_range>([&](const std::string&) { Legacy::field(row, 2, "Op::step"); }, "",
                                   "Op::step: row too short");
}
}  // namespace
