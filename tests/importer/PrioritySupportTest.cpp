/*
 * Checks the two text-to-priority conversions on the same inputs. toPriority gives an int and
 * toStatePriority an unsigned int, both truncating toward zero and clamping to their own type's
 * range. A second test covers the errors for text with no number and for NaN.
 */
#include "importer/PrioritySupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {
// One case gives a text and the value each conversion must give for it; the two differ where the
// unsigned range clamps, as -2.5 gives -2 and 0.
struct PriorityCase {
    std::string name;
    std::string text;
    int priority;
    unsigned int statePriority;
};

class PriorityCases : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(PriorityCases, TruncateTowardZeroWithinTheTargetRange) {
    const PriorityCase& c = GetParam();
    // The second argument names the caller in error messages, as the NaN case below shows; no case
    // here fails, so it is never printed.
    EXPECT_EQ(toPriority(c.text, "op"), c.priority);
    EXPECT_EQ(toStatePriority(c.text, "op"), c.statePriority);
}

// Negative and huge values used to be converted outside the target type (undefined; a negative
// per-state priority wrapped into the largest one).
INSTANTIATE_TEST_SUITE_P(Values, PriorityCases, ::testing::ValuesIn(std::vector<PriorityCase>{
    {"fraction", "3.9", 3, 3},
    {"stateFraction", "2.7", 2, 2},
    {"negativeFraction", "-2.5", -2, 0},
    {"smallNegative", "-0.5", 0, 0},
    {"beyondInt", "3000000000", std::numeric_limits<int>::max(), 3000000000u},
    {"beyondUnsigned", "1e12", std::numeric_limits<int>::max(), std::numeric_limits<unsigned int>::max()},
    {"farNegative", "-1e12", std::numeric_limits<int>::min(), 0},
  }), [](const auto& info) { return info.param.name; });

// Text with no leading number fails inside std::stod, whose invalid_argument comes out with its
// own message. NaN parses as a number but is rejected as out_of_range, with the caller's name put
// in front of the message.
TEST(PriorityTextTest, NoNumberIsAnError) {
    try {
        toPriority("high", "DemandProjectManager::loadPriority");
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "stod");
    }
    try {
        toStatePriority("nan", "DemandProjectManager::loadPriorityHydrologicalState");
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "DemandProjectManager::loadPriorityHydrologicalState: priority is not a number");
    }
}
}  // namespace
