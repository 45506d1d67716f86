/*
 * Checks the order each comparator gives, where a negative result puts the first argument first.
 * Covered are dominance with constraint violation, single objectives, crowding distance, rank
 * before distance, and lexicographic order of plain vectors. Parameterised cases try both argument
 * orders, so every comparator must also negate its result when the arguments are swapped.
 */
#include <CrowdingComparator.h>
#include <CrowdingDistanceComparator.h>
#include <DominanceComparator.h>
#include <LexicoGraphicalComparator.h>
#include <ObjectiveComparator.h>
#include <Solution.h>

#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
// Every ordering comparison with this NaN is false.
const double nan = std::nan("");

struct DominanceCase {
    std::string name;
    std::vector<double> a, b;
    double violationA, violationB;
    int expected;
};

class DominanceCases : public ::testing::TestWithParam<DominanceCase> {};

TEST_P(DominanceCases, ComparesBothWays) {
    const DominanceCase& c = GetParam();
    std::unique_ptr<Solution> a(kovatest::point(c.a));
    std::unique_ptr<Solution> b(kovatest::point(c.b));
    a->setOverallConstraintViolation(c.violationA);
    b->setOverallConstraintViolation(c.violationB);
    DominanceComparator dominance;
    EXPECT_EQ(dominance.compare(a.get(), b.get()), c.expected);
    EXPECT_EQ(dominance.compare(b.get(), a.get()), -c.expected);
}

// Violation decides before objectives. A feasible or less violating point wins even when its
// objectives are dominated, and equal violations of 0.5 give 0 even though (1, 1) dominates (5,
// 5).
INSTANTIATE_TEST_SUITE_P(Cases, DominanceCases, ::testing::ValuesIn(std::vector<DominanceCase>{
    {"betterInAll", {1, 1}, {2, 2}, 0, 0, -1},
    {"betterInOneEqualInOther", {1, 2}, {1, 3}, 0, 0, -1},
    {"equal", {1, 2}, {1, 2}, 0, 0, 0},
    {"trade", {1, 3}, {2, 2}, 0, 0, 0},
    {"nanNeverDominates", {nan, 1}, {2, 2}, 0, 0, 0},
    {"feasibleBeatsInfeasible", {5, 5}, {1, 1}, 0, 0.5, -1},
    {"smallerViolationWins", {5, 5}, {1, 1}, 0.1, 0.5, -1},
    {"equalViolationsTie", {5, 5}, {1, 1}, 0.5, 0.5, 0},
}), [](const auto& info) { return info.param.name; });

TEST(ComparatorTest, ObjectiveCrowdingAndRankOrders) {
    std::unique_ptr<Solution> a(kovatest::point({1, 9}));
    std::unique_ptr<Solution> b(kovatest::point({2, 0}));
    // The smaller value of the chosen objective comes first, so (1, 9) wins on objective 0 and
    // loses on objective 1.
    EXPECT_EQ(ObjectiveComparator(0).compare(a.get(), b.get()), -1);
    EXPECT_EQ(ObjectiveComparator(1).compare(a.get(), b.get()), 1);
    EXPECT_EQ(ObjectiveComparator(0).compare(a.get(), a.get()), 0);

    a->setCrowdingDistance(0.5);
    b->setCrowdingDistance(INFINITY);
    EXPECT_EQ(CrowdingDistanceComparator().compare(a.get(), b.get()), 1);  // larger first
    // Rank decides before distance.
    a->setRank(0);
    b->setRank(1);
    EXPECT_EQ(CrowdingComparator().compare(a.get(), b.get()), -1);
    b->setRank(0);
    EXPECT_EQ(CrowdingComparator().compare(a.get(), b.get()), 1);
    a->setCrowdingDistance(INFINITY);
    // Equal ranks and equal infinite distances give 0.
    EXPECT_EQ(CrowdingComparator().compare(a.get(), b.get()), 0);
}

struct LexicoCase {
    std::string name;
    std::vector<double> a, b;
    int expected;
};

class LexicoCases : public ::testing::TestWithParam<LexicoCase> {};

TEST_P(LexicoCases, OrdersPoints) {
    // The case is a copy, so the addresses passed point to vectors that are not const.
    LexicoCase c = GetParam();
    EXPECT_EQ(LexicoGraphicalComparator().compare(&c.a, &c.b), c.expected);
    EXPECT_EQ(LexicoGraphicalComparator().compare(&c.b, &c.a), -c.expected);
}

// Of two vectors that agree over the shorter one's length, the shorter comes first. A position
// holding NaN decides nothing, so (NaN, 5) against (0, 6) is settled by 5 < 6.
INSTANTIATE_TEST_SUITE_P(Cases, LexicoCases, ::testing::ValuesIn(std::vector<LexicoCase>{
    {"firstValueDecides", {0, 9}, {1, 0}, -1},
    {"tieGoesToNext", {1, 2}, {1, 3}, -1},
    {"equal", {1, 2}, {1, 2}, 0},
    {"prefixFirst", {1}, {1, 0}, -1},
    {"nanPassedOver", {nan, 5}, {0, 6}, -1},
}), [](const auto& info) { return info.param.name; });
}  // namespace
