#include "optimisation/indicators/Hypervolume.h"
#include "tests/support/SphereFront.h"
#include "tests/support/TestProblems.h"

#include <FastHypervolume.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;
using Front = std::vector<Point>;

std::vector<double> contributionsOf(const Front& front, double offset) {
    SolutionSet set;
    for (const Point& p : front) set.add(kovatest::point(p));
    FastHypervolume(offset).computeHVContributions(&set);
    std::vector<double> result;
    for (int i = 0; i < set.size(); ++i) result.push_back(set.get(i)->getCrowdingDistance());
    return result;
}

Point referenceOf(const Front& front, double offset) {
    Point reference = front[0];
    for (const Point& p : front)
        for (std::size_t k = 0; k < p.size(); ++k) reference[k] = std::max(reference[k], p[k]);
    for (double& r : reference) r += offset;
    return reference;
}

// The definition itself: the whole set's hypervolume less the hypervolume without the member, each
// measured by the framework's sweep (maximising boxes from the origin, so each point becomes its
// distance to the reference point). Members not strictly inside the reference box count nowhere.
std::vector<double> leaveOneOut(const Front& front, const Point& reference) {
    const int m = static_cast<int>(reference.size());
    Front boxes;
    std::vector<int> owner;
    for (std::size_t i = 0; i < front.size(); ++i) {
        Point box;
        for (int k = 0; k < m; ++k) box.push_back(reference[k] - front[i][k]);
        if (*std::min_element(box.begin(), box.end()) > 0) {
            boxes.push_back(box);
            owner.push_back(static_cast<int>(i));
        }
    }
    auto volumeWithout = [&](int skipped) {
        std::vector<double*> rows;
        for (int j = 0; j < static_cast<int>(boxes.size()); ++j)
            if (j != skipped) rows.push_back(boxes[j].data());
        return Hypervolume().calculateHypervolume(rows.data(), static_cast<int>(rows.size()), m);
    };
    std::vector<double> result(front.size(), 0.0);
    const double total = volumeWithout(-1);
    for (int j = 0; j < static_cast<int>(boxes.size()); ++j) result[owner[j]] = std::max(0.0, total - volumeWithout(j));
    return result;
}

struct ContributionCase {
    std::string name;
    Front front;
    double offset;
    std::vector<double> expected;
};
class FastHypervolumeCases : public ::testing::TestWithParam<ContributionCase> {};

TEST_P(FastHypervolumeCases, MatchesWorkedValue) {
    const ContributionCase& c = GetParam();
    const std::vector<double> result = contributionsOf(c.front, c.offset);
    ASSERT_EQ(result.size(), c.expected.size());
    for (std::size_t i = 0; i < result.size(); ++i) EXPECT_NEAR(result[i], c.expected[i], 1e-14) << "member " << i;
}

INSTANTIATE_TEST_SUITE_P(Worked, FastHypervolumeCases, ::testing::ValuesIn(std::vector<ContributionCase>{
    // Regression: a point dominated by one other point was left out, so that point kept the whole box
    // beyond it. Reference (1, 1): (0, 0) owns 1 - 0.25.
    {"dominatedByOnePoint", {{0, 0}, {0.5, 0.5}}, 0.5, {0.75, 0}},
    // Reference (3, 3): (0, 2) lies on (0, 1)'s edge and takes the strip above y = 2 from it.
    {"weaklyDominatedOnAnEdge", {{0, 1}, {0, 2}, {2, 0}}, 1.0, {2, 0, 1}},
    // Reference (2, 2, 2): the box of 8 less the unit cube beyond (1, 1, 1).
    {"dominatedByOnePointIn3", {{0, 0, 0}, {1, 1, 1}}, 1.0, {7, 0}},
    // Both copies own nothing, but the copied point still covers the others' boxes: each of the two
    // remaining points owns its box of 2 less the cube (1, 1, 1)-(2, 2, 2).
    {"copiesIn3", {{0, 1, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}}, 1.0, {0, 1, 0, 1}},
    // Reference (2, 2, 2, 2): the boxes 8 and 2 overlap in the unit hypercube.
    {"twoPointsIn4", {{0, 0, 0, 1}, {1, 1, 1, 0}}, 1.0, {7, 1}},
    {"oneObjective", {{3}, {1}, {3}}, 1.0, {0, 2, 0}},
    // Without an offset the reference point is the worst point itself, and the extreme points lie
    // on the box's boundary.
    {"extremesWithoutOffset", {{0, 1}, {0.5, 0.5}, {1, 0}}, 0.0, {0, 0.25, 0}},
    {"extremesWithoutOffsetIn3", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0.5}}, 0.0, {0, 0, 0, 0.125}},
}), [](const auto& info) { return info.param.name; });

// An objective at minus infinity gives an infinite box; the point it dominates still owns nothing.
TEST(FastHypervolumeTest, InfiniteBoxIsInfinite) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(contributionsOf({{0, -inf}, {1, 1}}, 1.0), (std::vector<double>{inf, 0}));
    EXPECT_EQ(contributionsOf({{0, 0, -inf}, {1, 1, 1}}, 1.0), (std::vector<double>{inf, 0}));
}

// Random sets of every kind the definition must survive: values on a coarse grid (ties in every
// objective), copies, points dominated by one or several others, and points on the reference
// box's boundary (offset 0). The sweeps sum other boxes than the definition's two totals, so the
// values agree to rounding: 1e-12 of the box between the best values and the reference point.
struct RandomCase {
    std::string name;
    int numberOfObjectives, maxPoints, trials;
};
class FastHypervolumeRandom : public ::testing::TestWithParam<RandomCase> {};

TEST_P(FastHypervolumeRandom, MatchesLeaveOneOut) {
    const RandomCase& c = GetParam();
    const int m = c.numberOfObjectives;
    std::mt19937 random(1234u + m);  // fixed: the same sets on every run
    auto uniform = [&random]() { return std::generate_canonical<double, 53>(random); };
    for (int trial = 0; trial < c.trials; ++trial) {
        const bool isGrid = trial % 2 == 0;
        const int n = 1 + static_cast<int>(random() % c.maxPoints);
        Front front;
        while (static_cast<int>(front.size()) < n) {
            const unsigned kind = random() % 8;
            if (kind == 0 && !front.empty()) {
                front.push_back(front[random() % front.size()]);
            } else if (kind == 1 && !front.empty()) {
                Point p = front[random() % front.size()];
                for (double& v : p) v += isGrid ? 0.25 * (random() % 2) : 0.1 * uniform();
                front.push_back(p);
            } else {
                // Points near the simplex, so most of them are mutually non-dominated.
                Point p(m);
                double sum = 0.0;
                for (double& v : p) {
                    v = isGrid ? 0.25 * (random() % 5) : uniform();
                    sum += v;
                }
                for (double& v : p) v = isGrid ? v : v / sum;
                front.push_back(p);
            }
        }
        for (double offset : {0.0, 0.5}) {
            const Point reference = referenceOf(front, offset);
            double scale = 1.0;
            for (int k = 0; k < m; ++k) {
                double best = reference[k];
                for (const Point& p : front) best = std::min(best, p[k]);
                scale *= reference[k] - best;
            }
            const std::vector<double> expected = leaveOneOut(front, reference);
            const std::vector<double> result = contributionsOf(front, offset);
            ASSERT_EQ(result.size(), expected.size());
            for (std::size_t i = 0; i < result.size(); ++i)
                ASSERT_NEAR(result[i], expected[i], 1e-12 * scale)
                    << "trial " << trial << ", offset " << offset << ", member " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, FastHypervolumeRandom, ::testing::ValuesIn(std::vector<RandomCase>{
    {"two", 2, 30, 300},
    {"three", 3, 30, 300},
    {"four", 4, 14, 100},
    {"five", 5, 9, 40},
}), [](const auto& info) { return info.param.name; });

// A large mutually non-dominated front in three objectives, where the sweep's strips are cut and
// merged many times over.
TEST(FastHypervolumeTest, SphereFrontMatchesLeaveOneOut) {
    std::mt19937 random(77);
    const Front front = kovatest::sphereFront(random, 70, 3);
    for (double offset : {0.0, 0.1}) {
        const std::vector<double> expected = leaveOneOut(front, referenceOf(front, offset));
        const std::vector<double> result = contributionsOf(front, offset);
        for (std::size_t i = 0; i < result.size(); ++i) ASSERT_NEAR(result[i], expected[i], 1e-12) << "member " << i;
    }
}
}  // namespace
