#include "optimisation/indicators/Spread.h"
#include "tests/support/Fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;
using Front = std::vector<Point>;
using kovatest::exactLine;

TEST(SpreadTest, OrderOfEitherFrontChangesNothing) {
    Front front{{0.1, 0.95}, {0.3, 0.6}, {0.35, 0.55}, {0.8, 0.15}, {0.95, 0.02}};
    Front trueFront{{0, 1}, {0.2, 0.6}, {0.5, 0.3}, {1, 0}};
    double expected = Spread().spread(front, trueFront, 2);
    std::mt19937 random(3);
    for (int i = 0; i < 5; ++i) {
        std::shuffle(front.begin(), front.end(), random);
        std::shuffle(trueFront.begin(), trueFront.end(), random);
        EXPECT_EQ(Spread().spread(front, trueFront, 2), expected);
    }
}

TEST(SpreadTest, OnlyTheTrueFrontSetsTheScale) {
    // Scaling the front with the true front leaves the normalised picture, and the value, as it was.
    Front front{{0, 1}, {0.25, 0.75}, {1, 0}};
    Front scaled{{0, 10}, {2.5, 7.5}, {10, 0}};
    EXPECT_NEAR(Spread().spread(scaled, {{0, 10}, {10, 0}}, 2), Spread().spread(front, {{0, 1}, {1, 0}}, 2), 1e-15);
    EXPECT_TRUE(Spread::compareFront({0, 1}, {0.5, 0}));
    EXPECT_FALSE(Spread::compareFront({0.5, 0}, {0, 1}));
    EXPECT_FALSE(Spread::compareFront({0.5, 0}, {0.5, 0}));
}

struct SpreadFatalCase {
    std::string name;
    Front front, trueFront;
    std::string message;
};

class SpreadDeathTest : public ::testing::TestWithParam<SpreadFatalCase> {};

TEST_P(SpreadDeathTest, EndsTheProcessWithAMessage) {
    const SpreadFatalCase& c = GetParam();
    EXPECT_FATAL_ON_STDOUT(Spread().spread(c.front, c.trueFront, 2), exactLine(c.message));
}

const Front square{{0, 1}, {1, 0}};

INSTANTIATE_TEST_SUITE_P(Refused, SpreadDeathTest,
    ::testing::ValuesIn(std::vector<SpreadFatalCase>{
        {"emptyFront", {}, square, "ERROR: Spread::spread() with an empty front"},
        {"emptyTrueFront", {{0.5, 0.5}}, {}, "ERROR: Spread::spread() with an empty front"},
        {"shortPoint", {{0.5, 0.5}, {0.5}}, square,
         "ERROR: Spread::spread() with a point that does not hold numberOfObjectives values"},
        {"longTruePoint", {{0.5, 0.5}}, {{0, 1, 2}, {1, 0, 2}},
         "ERROR: Spread::spread() with a point that does not hold numberOfObjectives values"},
    }),
    [](const auto& info) { return info.param.name; });

// Regression: these ended the process ("a value that is NaN once normalised"), so a program scoring
// many runs lost all of them. NaN must still stay out of the lexicographic sort, whose order it
// leaves undefined.
struct SpreadValueCase {
    std::string name;
    Front front, trueFront;
    double expected;  // NaN: the value must be NaN
};

class SpreadValueTest : public ::testing::TestWithParam<SpreadValueCase> {};

TEST_P(SpreadValueTest, GivesAValueInsteadOfEndingTheProcess) {
    const SpreadValueCase& c = GetParam();
    const double value = Spread().spread(c.front, c.trueFront, 2);
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(value, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Degenerate, SpreadValueTest,
    ::testing::ValuesIn(std::vector<SpreadValueCase>{
        // One point gives 1.0 whatever the point, even where normalising it would give NaN.
        {"onePointAgainstATrueFrontOfOnePoint", {{0.5, 0.5}}, {{0, 1}}, 1.0},
        {"onePointHoldingNaN", {{NAN, 0.5}}, square, 1.0},
        // A zero range of the true front divides 0 by 0 in its own points.
        {"trueFrontOfOnePoint", {{0.5, 0.5}, {0.8, 0.1}}, {{1, 1}}, NAN},
        {"trueFrontFlatInOneObjective", {{0.5, 0.5}, {0.8, 0.1}}, {{0, 1}, {1, 1}}, NAN},
        {"nanInFront", {{0.5, 0.5}, {NAN, 0.2}, {0.8, 0.1}}, square, NAN},
        {"nanInTrueFront", {{0.5, 0.5}, {0.8, 0.1}}, {{0, 1}, {0.5, NAN}, {1, 0}}, NAN},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
