/*
 * Tests RangeMutation, which perturbs only the variables listed in its zones of 16-bit indices.
 * Subject holds a solution of n variables set to 5 in [0, 10]. mutate runs execute under scripted
 * draws, checks that the same solution comes back and that every draw was taken, and returns the
 * values. Separate tests cover zone order, selection by probability, having no zones, copied
 * zones, doPertubation and the fatal end on a bad index.
 */
#include "optimisation/operators/RangeMutation.h"

#include <PseudoRandom.h>
#include <Solution.h>
#include <XReal.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {
using Values = std::vector<double>;
using Zones = std::vector<std::vector<std::uint16_t>>;

// A solution of n variables in [0, 10], every value 5.
struct Subject {
    // solution is built in the initializer list after problem, which it points at. The member
    // order below keeps problem alive until solution is freed.
    explicit Subject(int n) : problem(n, 1, 0.0, 10.0), solution(new Solution(&problem)) {
        XReal x(solution.get());
        for (int i = 0; i < n; ++i) {
            x.setValue(i, 5.0);
        }
    }
    Values mutate(Operator& mutation, const Values& draws) {
        PseudoRandom::Script script(draws);
        EXPECT_EQ(mutation.execute(solution.get()), solution.get());
        EXPECT_EQ(script.remaining(), 0);
        XReal x(solution.get());
        Values values;
        for (int i = 0; i < x.size(); ++i) {
            values.push_back(x.getValue(i));
        }
        return values;
    }

    kovatest::IdentityProblem problem;
    std::unique_ptr<Solution> solution;
};

// For each listed variable the operator takes a selection draw, then, if selected, a draw u that
// moves the value by (u − 0.5)·perturbation: 0.75 gives +0.5 and 0.25 gives −0.5.
TEST(RangeMutationTest, VisitsTheZonesInOrderOncePerListing) {
    double probability = 1.0;
    double perturbation = 2.0;
    Zones zones{{3, 1}, {3}};
    RangeMutation mutation({{"probability", &probability}, {"perturbation", &perturbation}, {"zone_index", &zones}});
    Subject subject(5);
    // Variable 3 moves by +0.5, then 1 by -0.5, then 3 again by +0.5 from where it was left.
    EXPECT_EQ(subject.mutate(mutation, {0.0, 0.75, 0.0, 0.25, 0.0, 0.75}), (Values{5, 4.5, 5, 6, 5}));
}

// Variable 0's draw 0.7 does not beat 0.5, so no perturbation draw follows. Variable 2 passes at
// 0.1, and 0.25 moves it to 4.5. Variable 1 is in no zone and takes no draw.
TEST(RangeMutationTest, LeavesUnlistedVariablesAndSkipsUnselectedOnes) {
    double probability = 0.5;
    double perturbation = 2.0;
    Zones zones{{0, 2}};
    RangeMutation mutation({{"probability", &probability}, {"perturbation", &perturbation}, {"zone_index", &zones}});
    Subject subject(3);
    EXPECT_EQ(subject.mutate(mutation, {0.7, 0.1, 0.25}), (Values{5, 5, 4.5}));
}

TEST(RangeMutationTest, WithoutZonesNothingIsDrawnOrChanged) {
    double probability = 1.0;
    double perturbation = 2.0;
    RangeMutation mutation({{"probability", &probability}, {"perturbation", &perturbation}});
    Subject subject(2);
    EXPECT_EQ(subject.mutate(mutation, {}), (Values{5, 5}));
}

TEST(RangeMutationTest, KeepsItsOwnCopyOfTheZones) {
    double probability = 1.0;
    double perturbation = 2.0;
    Zones zones{{1}};
    RangeMutation mutation({{"probability", &probability}, {"perturbation", &perturbation}, {"zone_index", &zones}});
    // Changing the caller's zones after construction has no effect: only variable 1 moves, taking
    // two draws.
    zones[0][0] = 0;
    zones.push_back({0});
    Subject subject(2);
    EXPECT_EQ(subject.mutate(mutation, {0.0, 0.75}), (Values{5, 5.5}));
}

TEST(RangeMutationTest, DoPertubationReturnsTheValueWithoutStoringIt) {
    double perturbation = 2.0;
    RangeMutation mutation({{"perturbation", &perturbation}});
    Subject subject(1);
    XReal x(subject.solution.get());
    PseudoRandom::Script script({0.75});
    // One draw, 0.75, gives 5 + 0.25·2 = 5.5.
    EXPECT_EQ(mutation.doPertubation(&x, 0), 5.5);
    EXPECT_EQ(x.getValue(0), 5.0);
}

// Guards a write outside the solution: an index past its variables, or one that a signed 16-bit
// index cannot hold, ends the process before anything is drawn or changed.
class RangeMutationDeathTest : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(RangeMutationDeathTest, IndexOutsideTheSolutionEndsTheProcess) {
    double probability = 1.0;
    // Zone {0} is valid and listed first with probability 1, so it would be mutated were the bad
    // index not caught first.
    Zones zones{{0}, {GetParam()}};
    RangeMutation mutation({{"probability", &probability}, {"zone_index", &zones}});
    Subject subject(3);
    EXPECT_FATAL_ON_STDERR(mutation.execute(subject.solution.get()),
                           "^RangeMutation\\.doMutation: zone index \\(" + std::to_string(GetParam()) +
                               "\\) invalid\n$");
}

// 3 is one past the last of three variables, and 40000 exceeds 32767, the largest signed 16-bit
// value.
INSTANTIATE_TEST_SUITE_P(Indices, RangeMutationDeathTest, ::testing::Values(3, 40000));
}  // namespace
