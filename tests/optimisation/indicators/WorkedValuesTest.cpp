/*
 * Checks hand-computed values of three measures: a raw hypervolume sweep over rows of objective
 * values, a hypervolume indicator measured against a reference front, and spread against the fixed
 * extremes (0, 1) and (1, 0). Each case holds a deferred call to one of the small wrappers and the
 * value it must give within 1e-12, and its name becomes the gtest case name.
 */
#include "optimisation/indicators/Hypervolume.h"
#include "optimisation/indicators/Spread.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;
using Front = std::vector<Point>;

// The sweep cases expect the volume of the union of boxes from the origin to each point. For (0.8,
// 0.5) and (0.5, 0.8) that is 0.4 + 0.4 − 0.25 = 0.55 in either order, and a duplicate, a point
// inside another's box or one with a zero objective adds nothing.
double sweep(Front front, int numberOfObjectives) {
    std::vector<double*> rows;
    // The front is a by-value copy, so the non-const reference can hand out writable row pointers
    // without touching the caller's points.
    for (Point& point : front) rows.push_back(point.data());
    return Hypervolume().calculateHypervolume(rows.data(), static_cast<int>(rows.size()), numberOfObjectives);
}

// Two objectives, and square's extremes span [0, 1] in each. The cases expect (0.5, 0.5) to give
// 0.25, a point past the maximum to give 0, and one below the minimum to give the whole 1.
double indicator(const Front& front, const Front& referenceFront) {
    return Hypervolume().hypervolume(front, referenceFront, 2);
}

double spread(const Front& front) {
    return Spread().spread(front, {{0, 1}, {1, 0}}, 2);
}

const Front square{{0, 1}, {1, 0}};

struct WorkedCase {
    std::string name;
    std::function<double()> measure;
    double expected;
};

class WorkedValues : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedValues, MatchWithinRounding) {
    const WorkedCase& c = GetParam();
    EXPECT_NEAR(c.measure(), c.expected, 1e-12);
}

// The worked values of the indicators' documentation, computed by hand.
INSTANTIATE_TEST_SUITE_P(Indicators, WorkedValues,
    ::testing::ValuesIn(std::vector<WorkedCase>{
        {"sweepOfNothing", [] { return sweep({}, 2); }, 0.0},
        {"sweepOfOnePoint", [] { return sweep({{0.3, 0.7}}, 2); }, 0.21},
        {"sweepOfOneCube", [] { return sweep({{0.5, 0.5, 0.5}}, 3); }, 0.125},
        {"sweepOfTwoPoints", [] { return sweep({{0.8, 0.5}, {0.5, 0.8}}, 2); }, 0.55},
        {"sweepOfTwoPointsReversed", [] { return sweep({{0.5, 0.8}, {0.8, 0.5}}, 2); }, 0.55},
        {"sweepWithDuplicate", [] { return sweep({{0.8, 0.5}, {0.5, 0.8}, {0.8, 0.5}}, 2); }, 0.55},
        {"sweepWithDominatedPoint", [] { return sweep({{0.8, 0.5}, {0.4, 0.4}, {0.5, 0.8}}, 2); }, 0.55},
        {"sweepWithZeroObjective", [] { return sweep({{0.8, 0.5}, {0.9, 0.0}, {0.5, 0.8}}, 2); }, 0.55},
        {"sweepOfTwoPointsInFiveObjectives", [] { return sweep({{1, 1, 1, 1, 0.5}, {0.5, 1, 1, 1, 1}}, 5); }, 0.75},
        {"sweepWithDuplicateAndDominatedPointInSixObjectives",
         [] {
             // The third point lies inside the first one's box and the fourth repeats the first,
             // so only 0.5 + 0.5 − 0.25 = 0.75 remains.
             return sweep({{0.5, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0.5}, {0.4, 1, 1, 0.4, 1, 0.5}, {0.5, 1, 1, 1, 1, 1}}, 6);
         },
         0.75},
        {"sweepOfOneBoxInSixObjectives", [] { return sweep({{0.5, 0.5, 0.5, 0.5, 0.5, 0.5}}, 6); }, 0.015625},
        {"indicatorOfCentre", [] { return indicator({{0.5, 0.5}}, square); }, 0.25},
        {"indicatorOfTwoPoints", [] { return indicator({{0.5, 0.5}, {0.25, 0.75}}, square); }, 0.3125},
        {"indicatorBeyondReferenceMaximum", [] { return indicator({{1.5, 0.2}}, square); }, 0.0},
        {"indicatorBeyondReferenceMinimum", [] { return indicator({{-1.0, -3.0}}, square); }, 1.0},
        {"indicatorOfEmptyFront", [] { return indicator({}, square); }, 0.0},
        {"spreadOfOnePoint", [] { return spread({{0.3, 0.9}}); }, 1.0},
        {"spreadEvenlyToBothEnds", [] { return spread({{0, 1}, {0.5, 0.5}, {1, 0}}); }, 0.0},
        {"spreadUnevenlyToBothEnds", [] { return spread({{0, 1}, {0.25, 0.75}, {1, 0}}); }, 0.5},
        {"spreadMissingOneEnd", [] { return spread({{0.5, 0.5}, {1, 0}}); }, 0.5},
        {"spreadMissingTheLastEnd", [] { return spread({{0, 1}, {0.5, 0.5}}); }, 0.5},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
