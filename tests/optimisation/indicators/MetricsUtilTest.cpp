/*
 * Tests MetricsUtil against small worked values: distances, per-objective extremes, normalisation
 * and inversion of fronts, reading fronts and non-dominated solution sets from text files, and
 * ending the process on misuse. The file-reading tests derive from kovatest::ScratchDir and write
 * their input under relative names just before reading it. The parameterised suites pass each
 * case's name to the instantiation as the test name. The death tests check the line printed on
 * standard output before the process ends.
 */
#include "optimisation/indicators/MetricsUtil.h"
#include "tests/support/Fatal.h"
#include "tests/support/ScratchDir.h"

#include <NonDominatedSolutionList.h>
#include <Solution.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;
using Front = std::vector<Point>;
using kovatest::exactLine;

TEST(MetricsUtilTest, DistancesFollowTheirWorkedValues) {
    MetricsUtil utils;
    EXPECT_EQ(utils.distance({}, {}), 0.0);
    // Euclidean distance: sqrt(3*3 + 4*4) = 5.
    EXPECT_EQ(utils.distance({0, 0}, {3, 4}), 5.0);
    // The loop runs over the first point's length, so {0} against {3,4} compares only objective 0:
    // |0 - 3| = 3.
    EXPECT_EQ(utils.distance({0}, {3, 4}), 3.0);  // only the first point's length counts

    EXPECT_EQ(utils.distanceToClosedPoint({1, 1}, {{4, 5}, {1, 1}, {2, 2}}), 0.0);
    // Candidates lie at 10 and 5, and the smallest, 5, is returned.
    EXPECT_EQ(utils.distanceToClosedPoint({0, 0}, {{6, 8}, {3, 4}}), 5.0);

    // Zero distances (the point itself, its duplicates) never count as nearest.
    EXPECT_EQ(utils.distanceToNearestPoint({1, 1}, {{1, 1}}), DBL_MAX);
    // Both copies of (1,1) are skipped, which leaves (1,3) at distance 2.
    EXPECT_EQ(utils.distanceToNearestPoint({1, 1}, {{1, 1}, {1, 3}, {1, 1}}), 2.0);
    EXPECT_EQ(utils.distanceToNearestPoint({1, 1}, {}), DBL_MAX);
}

TEST(MetricsUtilTest, ExtremesStartFromTheLargestDoubles) {
    MetricsUtil utils;
    // An empty front returns the starting values unchanged, plus or minus the largest finite
    // double. A negative count gives an empty vector.
    EXPECT_EQ(utils.getMaximumValues({}, 3), Point(3, -1.7976931348623157e+308));
    EXPECT_EQ(utils.getMinimumValues({}, 3), Point(3, 1.7976931348623157e+308));
    EXPECT_EQ(utils.getMaximumValues({}, -1), Point{});

    // Each point counts over its own length; a shorter point leaves the other objectives alone.
    Front front{{1, 5, 0}, {3, -2}, {2}};
    // Objective 0 is max(1,3,2) = 3 and objective 1 is max(5,-2) = 5. Objective 2 only sees the
    // first point's 0.
    EXPECT_EQ(utils.getMaximumValues(front, 3), (Point{3, 5, 0}));
    EXPECT_EQ(utils.getMinimumValues(front, 3), (Point{1, -2, 0}));
    // A NaN never wins a comparison, so objective 0 ends at 2.
    EXPECT_EQ(utils.getMaximumValues({{NAN, 1}, {2, 1}}, 2), (Point{2, 1}));
}

TEST(MetricsUtilTest, NormalisationMapsTheLimitsToZeroAndOne) {
    MetricsUtil utils;
    // Each value maps to (v - min) / (max - min): (2-0)/(4-0) = 0.5 and (5-1)/(5-1) = 1.
    EXPECT_EQ(utils.getNormalizedFront({{2, 5}}, {4, 5}, {0, 1}), (Front{{0.5, 1.0}}));
    // An empty point stays empty, and the points around it keep their places.
    EXPECT_EQ(utils.getNormalizedFront({{2, 5}, {}, {4, 1}}, {4, 5}, {0, 1}), (Front{{0.5, 1.0}, {}, {1.0, 0.0}}));

    // A zero range is left to IEEE arithmetic.
    Front zeroRange = utils.getNormalizedFront({{1, 2}, {1, 3}}, {1, 2}, {1, 2});
    // Maximum and minimum are equal, so (1-1)/0 and (2-2)/0 are NaN, while (3-2)/0 is infinity.
    EXPECT_TRUE(std::isnan(zeroRange[0][0]) && std::isnan(zeroRange[0][1]));
    EXPECT_EQ(zeroRange[1][1], INFINITY);
}

TEST(MetricsUtilTest, InversionClampsAndDropsNaN) {
    MetricsUtil utils;
    // Each value becomes 1 - v clamped to [0,1]: -0.2 gives 1.2, clamped to 1, and 1.7 gives -0.7,
    // clamped to 0.
    EXPECT_EQ(utils.invertedFront({{-0.2, 0.0, 0.25, 1.0, 1.7}}), (Front{{1.0, 1.0, 0.75, 0.0, 0.0}}));
    // The NaN is removed, so that point shrinks from three values to two.
    EXPECT_EQ(utils.invertedFront({{0.25, NAN, 0.5}, {}}), (Front{{0.75, 0.5}, {}}));
    EXPECT_EQ(utils.invertedFront({{-INFINITY, INFINITY}}), (Front{{1.0, 0.0}}));
}

struct ReadCase {
    std::string name;
    std::string text;
    Front front;
};

class MetricsUtilReadFront : public kovatest::ScratchDir, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(MetricsUtilReadFront, ReadsOnePointPerLine) {
    const ReadCase& c = GetParam();
    // Binary mode keeps "\r\n" and the other bytes exactly as the case gives them.
    std::ofstream("front.txt", std::ios::binary) << c.text;
    EXPECT_EQ(MetricsUtil().readFront("front.txt"), c.front);
}

INSTANTIATE_TEST_SUITE_P(Files, MetricsUtilReadFront,
    ::testing::ValuesIn(std::vector<ReadCase>{
        {"blankLineIsAnEmptyPoint", "1 2\n\n3 4\n", {{1, 2}, {}, {3, 4}}},
        {"lastLineWithoutLineFeed", "1 2\n\n3 4", {{1, 2}, {}, {3, 4}}},
        {"anyWhiteSpaceSeparates", "1\t2 \r\n", {{1, 2}}},
        {"whiteSpaceOnlyLine", " \t\n5\n", {{}, {5}}},
        {"lineFeedAloneIsOneEmptyPoint", "\n", {{}}},
        {"emptyFile", "", {}},
        {"numericPrefixOrZero", "2.5x x\n", {{2.5, 0.0}}},
        {"commaEndsTheNumber", "1,5\n", {{1.0}}},
        {"anyFormOfNumber", "1 0.25 -3.5e-2 +4E1\n", {{1, 0.25, -0.035, 40}}},
        {"linesOfDifferentLengths", "1\n2 3 4\n", {{1}, {2, 3, 4}}},
    }),
    [](const auto& info) { return info.param.name; });

class MetricsUtilReadSolutions : public kovatest::ScratchDir {};

TEST_F(MetricsUtilReadSolutions, NewListKeepsTheNonDominatedLines) {
    // (3,3) is dominated by (1,2), and "2.5x 1" reads as (2.5,1), which (2,1) dominates. The
    // unterminated repeat of (2,1) adds no second copy.
    std::ofstream("set.txt") << "1 2\n2 1\n3 3\n2.5x 1\n2 1";
    NonDominatedSolutionList* list = MetricsUtil().readNonDominatedSolutionSet("set.txt");
    EXPECT_EQ(list->writeObjectivesToMatrix(), (Front{{1, 2}, {2, 1}}));
    // The returned list is the caller's to delete.
    delete list;
}

TEST_F(MetricsUtilReadSolutions, GivenListDecidesWhatItKeeps) {
    NonDominatedSolutionList list;
    Solution* kept = new Solution(2);
    kept->setObjective(0, 0);
    kept->setObjective(1, 5);
    list.add(kept);
    // (1,2) joins the existing (0,5), while (0,6) is dominated by (0,5) and left out.
    std::ofstream("set.txt") << "1 2\n0 6\n";
    MetricsUtil().readNonDominatedSolutionSet("set.txt", &list);
    EXPECT_EQ(list.writeObjectivesToMatrix(), (Front{{0, 5}, {1, 2}}));
}

TEST(MetricsUtilDeathTest, MissingFileEndsTheProcess) {
    // Each read of a missing path ends the process with a message naming that path, whether or not
    // a list is given.
    EXPECT_FATAL_ON_STDOUT(MetricsUtil().readFront("/no/such/front.txt"),
                           exactLine("Error trying to read Pareto Front file: /no/such/front.txt"));
    EXPECT_FATAL_ON_STDOUT(MetricsUtil().readNonDominatedSolutionSet("/no/such/set.txt"),
                           exactLine("Error trying to read non dominated solutions file: /no/such/set.txt"));
    NonDominatedSolutionList list;
    EXPECT_FATAL_ON_STDOUT(MetricsUtil().readNonDominatedSolutionSet("/no/such/set.txt", &list),
                           exactLine("Error trying to read non dominated solutions file: /no/such/set.txt"));
}

struct MisuseCase {
    std::string name;
    std::function<void(MetricsUtil&)> call;
    std::string message;
};

class MetricsUtilMisuseDeathTest : public ::testing::TestWithParam<MisuseCase> {};

// Outside their limits the operations stop instead of reading past a vector.
TEST_P(MetricsUtilMisuseDeathTest, EndsTheProcessWithAMessage) {
    const MisuseCase& c = GetParam();
    MetricsUtil utils;
    EXPECT_FATAL_ON_STDOUT(c.call(utils), exactLine(c.message));
}

// Each case is one step past a limit. For example, getMinimumValues with zero objectives already
// refuses a point of one value.
INSTANTIATE_TEST_SUITE_P(Limits, MetricsUtilMisuseDeathTest,
    ::testing::ValuesIn(std::vector<MisuseCase>{
        {"distanceToShorterPoint", [](MetricsUtil& u) { u.distance({1, 2}, {1}); },
         "ERROR: MetricsUtil::distance() with a second point shorter than the first"},
        {"closedPointOfEmptyFront", [](MetricsUtil& u) { u.distanceToClosedPoint({1}, {}); },
         "ERROR: MetricsUtil::distanceToClosedPoint() with an empty front"},
        {"maximumOfLongerPoint", [](MetricsUtil& u) { u.getMaximumValues({{1, 2, 3}}, 2); },
         "ERROR: MetricsUtil::getMaximumValues() with a point of more than numberOfObjectives values"},
        {"minimumOfLongerPoint", [](MetricsUtil& u) { u.getMinimumValues({{1}}, 0); },
         "ERROR: MetricsUtil::getMinimumValues() with a point of more than numberOfObjectives values"},
        {"normaliseBeyondLimits", [](MetricsUtil& u) { u.getNormalizedFront({{1, 2}}, {1, 2}, {0}); },
         "ERROR: MetricsUtil::getNormalizedFront() with a point longer than its limits"},
        {"readIntoNoList", [](MetricsUtil& u) { u.readNonDominatedSolutionSet("set.txt", nullptr); },
         "ERROR: MetricsUtil::readNonDominatedSolutionSet() with a null list"},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
