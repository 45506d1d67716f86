/*
 * Tests UniformMutation, and the perturbation-and-repair rule it shares with RangeMutation.
 * PerturbationCases runs each one-variable row through both operators. The remaining tests cover
 * per-variable selection, a probability of zero, defaults, the probability passed to doMutation,
 * parameter copying and the names of valid types.
 */
#include "optimisation/operators/RangeMutation.h"
#include "optimisation/operators/UniformMutation.h"

#include <PseudoRandom.h>
#include <Solution.h>
#include <XReal.h>

#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {
using Values = std::vector<double>;
using Zones = std::vector<std::vector<std::uint16_t>>;

// A solution of a problem whose variables all lie in [0, 10], with chosen values.
struct Subject {
    explicit Subject(const Values& values) : problem(static_cast<int>(values.size()), 1, 0.0, 10.0) {
        solution.reset(new Solution(&problem));
        XReal x(solution.get());
        for (std::size_t i = 0; i < values.size(); ++i) {
            x.setValue(static_cast<int>(i), values[i]);
        }
    }
    // Mutates with the scripted draws, all of which must be taken.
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

    // problem is declared before solution, so it is built first and outlives the solution that
    // points at it.
    kovatest::IdentityProblem problem;
    std::unique_ptr<Solution> solution;
};

// One selected variable in [0, 10]: the draws are the selection draw, the perturbation draw u and,
// when the repair takes one, u2. Both operators share the rule.
struct PerturbationCase {
    std::string name;
    double value, perturbation;
    Values draws;
    double expected;
};

// The bool picks the operator: true builds a RangeMutation over zone {0}, and false builds a
// UniformMutation.
class PerturbationCases : public ::testing::TestWithParam<std::pair<bool, PerturbationCase>> {};

TEST_P(PerturbationCases, MoveAndRepairOneVariable) {
    const bool isRange = GetParam().first;
    const PerturbationCase& c = GetParam().second;
    double probability = 1.0;
    double perturbation = c.perturbation;
    Zones zones{{0}};
    std::unique_ptr<Operator> mutation;
    if (isRange) {
        mutation.reset(new RangeMutation(
            {{"probability", &probability}, {"perturbation", &perturbation}, {"zone_index", &zones}}));
    } else {
        mutation.reset(new UniformMutation({{"probability", &probability}, {"perturbation", &perturbation}}));
    }
    Subject subject({c.value});
    EXPECT_DOUBLE_EQ(subject.mutate(*mutation, c.draws)[0], c.expected);
}

// A row's trial is value + (u − 0.5)·perturbation, for example 5 + 0.25·2 = 5.5. A trial outside
// [0, 10] goes to the middle, 5, when the perturbation is 1 or more, as −0.3 at perturbation 1
// shows. Below 1, a third draw u2 places the value near the bound it crossed. A trial exactly on a
// bound, 0.5 − 0.5·1 = 0, stays there.
std::vector<std::pair<bool, PerturbationCase>> perturbationCases() {
    const std::vector<PerturbationCase> rows{
        {"insideMovesByTheDraw", 5.0, 2.0, {0.0, 0.75}, 5.5},
        {"wideStepBelowGoesToTheMiddle", 0.1, 2.0, {0.0, 0.1}, 5.0},   // trial -0.7
        {"wideStepAboveGoesToTheMiddle", 9.9, 2.0, {0.0, 0.9}, 5.0},   // trial 10.7
        {"fineStepBelowDrawsAgain", 0.0, 0.5, {0.0, 0.2, 0.4}, 1.0},   // trial -0.15; 0 + 5 (0.4 0.5)
        {"fineStepAboveDrawsAgain", 10.0, 0.5, {0.0, 0.8, 0.4}, 9.0},  // trial 10.15; 10 - 5 (0.4 0.5)
        {"stepOfOneIsNotFine", 0.0, 1.0, {0.0, 0.2}, 5.0},             // trial -0.3
        {"trialOnABoundStays", 0.5, 1.0, {0.0, 0.0}, 0.0},
        {"noPerturbationKeepsTheValue", 3.0, 0.0, {0.0, 0.9}, 3.0},
    };
    std::vector<std::pair<bool, PerturbationCase>> cases;
    // Every row runs once per operator, Uniform first, and the name prefix tells the two apart.
    for (bool isRange : {false, true}) {
        for (const PerturbationCase& row : rows) {
            cases.push_back({isRange, row});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rule, PerturbationCases, ::testing::ValuesIn(perturbationCases()), [](const auto& info) {
    return std::string(info.param.first ? "Range_" : "Uniform_") + info.param.second.name;
});

// Draws come as a selection draw, then u if selected. Variable 0 passes at 0.2 and moves by +0.5.
// Variable 1 fails at 0.5 and takes no u. Variable 2 passes at 0.3 and moves by −0.5.
TEST(UniformMutationTest, SelectsEachVariableWhenTheProbabilityBeatsItsDraw) {
    double probability = 0.5;
    double perturbation = 2.0;
    UniformMutation mutation({{"probability", &probability}, {"perturbation", &perturbation}});
    Subject subject({5, 5, 5});
    // 0.5 > 0.5 fails: the test is strict.
    EXPECT_EQ(subject.mutate(mutation, {0.2, 0.75, 0.5, 0.3, 0.25}), (Values{5.5, 5, 4.5}));
}

// A draw of 0.0 does not pass a probability of 0, yet each variable still takes its selection
// draw.
TEST(UniformMutationTest, ProbabilityZeroStillDrawsOncePerVariable) {
    double probability = 0.0;
    double perturbation = 2.0;
    UniformMutation mutation({{"probability", &probability}, {"perturbation", &perturbation}});
    Subject subject({1, 2, 3});
    EXPECT_EQ(subject.mutate(mutation, {0.0, 0.0, 0.0}), (Values{1, 2, 3}));
}

// With no probability given, even a 0.0 draw selects nothing, and each variable still takes one
// draw.
TEST(UniformMutationTest, WithoutParametersNothingIsSelected) {
    UniformMutation mutation({});
    Subject subject({1, 2});
    EXPECT_EQ(subject.mutate(mutation, {0.0, 0.0}), (Values{1, 2}));
}

// No probability is configured, so only the 1.0 passed to doMutation lets the 0.9 draw select the
// variable; 0.75 then moves it to 5.5.
TEST(UniformMutationTest, DoMutationUsesTheProbabilityItIsGiven) {
    double perturbation = 2.0;
    UniformMutation mutation({{"perturbation", &perturbation}});
    Subject subject({5});
    PseudoRandom::Script script({0.9, 0.75});
    mutation.doMutation(1.0, subject.solution.get());
    EXPECT_EQ(XReal(subject.solution.get()).getValue(0), 5.5);
}

TEST(UniformMutationTest, CopiesItsParametersWhenBuilt) {
    double probability = 1.0;
    double perturbation = 2.0;
    UniformMutation mutation({{"probability", &probability}, {"perturbation", &perturbation}});
    probability = 0.0;
    perturbation = 0.0;
    Subject subject({5});
    // Had the changed locals been read, probability 0 would select nothing; the move of +0.5 shows
    // the values given at construction.
    EXPECT_EQ(subject.mutate(mutation, {0.9, 0.75}), (Values{5.5}));
}

TEST(UniformMutationTest, NamesTheVariableTypesItIsMeantFor) {
    EXPECT_EQ(UniformMutation::VALID_TYPES[0], "Real");
    EXPECT_EQ(UniformMutation::VALID_TYPES[1], "ArrayReal");
}
}  // namespace
