#include "optimisation/algorithms/FastSMSEMOA.h"
#include "optimisation/algorithms/SMSEMOA.h"
#include "optimisation/indicators/Hypervolume.h"
#include "tests/optimisation/algorithms/StepScript.h"
#include "tests/support/Fatal.h"

#include <ProblemFactory.h>
#include <PseudoRandom.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {
using Point = std::vector<double>;
using Front = std::vector<Point>;
using kovatest::CopyingCrossover;
using kovatest::NoMutation;
using kovatest::RandomPair;
using kovatest::ScriptedProblem;
using kovatest::exactLine;
using kovatest::WatchingSelection;

// Inputs and scripted operators of one run; they outlive the algorithm that points at them.
struct ScriptedRun {
    ScriptedRun(int populationSize, int maxEvaluations)
        : populationSize(populationSize), maxEvaluations(maxEvaluations) {}

    int populationSize;
    int maxEvaluations;
    double offset = 0.1;
    WatchingSelection selection;
    CopyingCrossover crossover;
    NoMutation mutation;

    void configure(Algorithm& algorithm) {
        algorithm.setInputParameter("populationSize", &populationSize);
        algorithm.setInputParameter("maxEvaluations", &maxEvaluations);
        algorithm.setInputParameter("offset", &offset);
        algorithm.addOperator("selection", &selection);
        algorithm.addOperator("crossover", &crossover);
        algorithm.addOperator("mutation", &mutation);
    }
};

Front objectivesOf(SolutionSet* set) {
    Front front = set->writeObjectivesToMatrix();
    delete set;
    return front;
}

TEST(SMSEMOATest, ContributionsOfWorkedFronts) {
    SMSEMOA algorithm(new ScriptedProblem(2, {}));
    std::vector<double> two = algorithm.hvContributions({{0.8, 0.5}, {0.5, 0.8}});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0], 0.15, 1e-12);
    EXPECT_NEAR(two[1], 0.15, 1e-12);

    std::vector<double> three = algorithm.hvContributions({{0.1, 1.1}, {0.6, 0.6}, {1.1, 0.1}});
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NEAR(three[0], 0.05, 1e-12);
    EXPECT_NEAR(three[1], 0.25, 1e-12);
    EXPECT_NEAR(three[2], 0.05, 1e-12);
}

// The union {(0, 0), (1, 0), (0.5, 0.5), (0, 1)} with offset 0.1: the worst front's shifted points
// are (0.1, 1.1), (0.6, 0.6), (1.1, 0.1), contributing 0.05, 0.25, 0.05 (the same boxes as below
// (1.1, 1.1), where FastHypervolume puts its reference point). One end point leaves. The next
// child, dominated by everyone, forms the worst front alone and leaves again.
// Both S-metric algorithms share the run and differ in who measures the contributions.
template <class A>
class SMetricAlgorithmTest : public ::testing::Test {};
using SMetricAlgorithms = ::testing::Types<SMSEMOA, FastSMSEMOA>;
TYPED_TEST_SUITE(SMetricAlgorithmTest, SMetricAlgorithms);

TYPED_TEST(SMetricAlgorithmTest, SmallestContributionLeavesAndADominatedChildGoes) {
    ScriptedRun run{3, 6};
    TypeParam algorithm(new ScriptedProblem(2, {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {5, 5}, {6, 6}}));
    run.configure(algorithm);
    EXPECT_EQ(objectivesOf(algorithm.execute()), (Front{{0, 0}}));

    ASSERT_EQ(run.selection.calls.size(), 3u);
    const kovatest::Seen& afterFirst = run.selection.calls[1];
    ASSERT_EQ(afterFirst.objectives.size(), 3u);
    EXPECT_EQ(afterFirst.objectives[0], (Point{0, 0}));
    EXPECT_EQ(afterFirst.objectives[1], (Point{0.5, 0.5}));
    EXPECT_NEAR(afterFirst.crowdingDistances[1], 0.25, 1e-12);
    EXPECT_TRUE(afterFirst.objectives[2] == (Point{1, 0}) || afterFirst.objectives[2] == (Point{0, 1}));
    EXPECT_NEAR(afterFirst.crowdingDistances[2], 0.05, 1e-12);

    EXPECT_EQ(run.selection.calls[2].objectives, afterFirst.objectives);
}

// The worst front is measured in the union's scale: each shifted value is (max + offset - v) /
// (max - min), max and min over the whole union, so the offset is divided by the range too.
struct WorstFrontCase {
    std::string name;
    int populationSize;
    Front evaluated;  // the population, then the child
    Front kept;       // the population after the step, worst front by contribution
};

void PrintTo(const WorstFrontCase& c, std::ostream* os) {
    *os << c.name;
}

class SMSEMOAWorstFront : public ::testing::TestWithParam<WorstFrontCase> {};

TEST_P(SMSEMOAWorstFront, SmallestContributionInTheUnionsScaleLeaves) {
    const WorstFrontCase& c = GetParam();
    ScriptedRun run{c.populationSize, c.populationSize + 2};  // offset 0.1
    Front evaluated = c.evaluated;
    evaluated.push_back({50, 50});  // a second child that everyone dominates, to see the population
    SMSEMOA algorithm(new ScriptedProblem(2, {evaluated.begin(), evaluated.end()}));
    run.configure(algorithm);
    delete algorithm.execute();
    ASSERT_EQ(run.selection.calls.size(), 2u);
    EXPECT_EQ(run.selection.calls[1].objectives, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Worked, SMSEMOAWorstFront, ::testing::ValuesIn(std::vector<WorstFrontCase>{
    // Union ranges 2..8 and 4..9: (7, 6), (8, 4), (6, 8) shift to (1.1/6, 3.1/5), (0.1/6, 5.1/5),
    // (2.1/6, 1.1/5) and contribute 1/15, 1/150, 11/300: (8, 4) leaves. Scaled by the worst
    // front's own ranges (6..8, 4..8) they would contribute 0.25, 0.025, 0.0125 and (6, 8) leave.
    {"scaleOfTheUnion", 4, {{7, 6}, {8, 4}, {6, 8}, {4, 4}, {2, 9}}, {{4, 4}, {2, 9}, {7, 6}, {6, 8}}},
    // Union ranges 0..9 and 0..5: (1, 5), (8, 4), (9, 1) shift to (8.1/9, 0.1/5), (1.1/9, 1.1/5),
    // (0.1/9, 4.1/5) and contribute 7/450, 1/45, 1/150: (9, 1) leaves. With the offset added
    // undivided they would contribute 7/90, 1/45, 0.06 and (8, 4) leave.
    {"offsetOverTheRange", 3, {{0, 0}, {1, 5}, {8, 4}, {9, 1}}, {{0, 0}, {8, 4}, {1, 5}}},
}), [](const auto& info) { return info.param.name; });

TEST(SMSEMOATest, ZeroRangeCountsAsOne) {
    // Regression: a shared objective value normalised to NaN, the inversion dropped it, and the
    // hypervolume read past the shortened points. Now that objective scales every box by 1 + offset.
    ScriptedRun run{2, 4};
    SMSEMOA algorithm(new ScriptedProblem(3, {{1, 0, 5}, {0.5, 0.5, 5}, {0, 1, 5}, {9, 9, 9}}));
    run.configure(algorithm);
    delete algorithm.execute();

    const kovatest::Seen& afterFirst = run.selection.calls[1];
    ASSERT_EQ(afterFirst.objectives.size(), 2u);
    EXPECT_EQ(afterFirst.objectives[0], (Point{0.5, 0.5, 5}));
    EXPECT_NEAR(afterFirst.crowdingDistances[0], 0.25 * 1.1, 1e-12);
    EXPECT_NEAR(afterFirst.crowdingDistances[1], 0.05 * 1.1, 1e-12);

    ScriptedRun same{2, 3};
    SMSEMOA equal(new ScriptedProblem(2, {{1, 1}, {1, 1}, {1, 1}}));
    same.configure(equal);
    EXPECT_EQ(objectivesOf(equal.execute()), (Front{{1, 1}, {1, 1}}));
}

TEST(SMSEMOADeathTest, RefusesWhatItCannotMeasure) {
    ScriptedRun run{2, 3};
    // Regression: with NaN (dropped by the inversion) or one objective the sweep read past its rows.
    SMSEMOA withNaN(new ScriptedProblem(2, {{0, 1}, {1, 0}, {NAN, 0.5}}));
    run.configure(withNaN);
    EXPECT_FATAL_ON_STDERR(withNaN.execute(),
                           exactLine("SMSEMOA.execute: an objective value of the worst front is not a number"));

    // Regression: an infinite objective was reported as a point holding too few values.
    SMSEMOA withInfinity(new ScriptedProblem(2, {{0, 1}, {INFINITY, 0}, {1, 0.5}}));
    run.configure(withInfinity);
    EXPECT_FATAL_ON_STDERR(withInfinity.execute(), exactLine("SMSEMOA.execute: an objective value is not finite"));

    SMSEMOA single(new ScriptedProblem(1, {{1}, {2}, {0}}));
    run.configure(single);
    EXPECT_FATAL_ON_STDERR(single.execute(), exactLine("SMSEMOA.execute: the problem has fewer than two objectives"));
    EXPECT_FATAL_ON_STDERR(single.hvContributions({{0.5}}),
                           exactLine("SMSEMOA.hvContributions: the problem has fewer than two objectives"));

    EXPECT_FATAL_ON_STDERR(
        withNaN.hvContributions({{0.5, 0.5}, {0.5}}),
        exactLine("SMSEMOA.hvContributions: a point holds fewer values than the problem has objectives"));
}

TEST(FastSMSEMOADeathTest, RefusesWhatItCannotMeasureAsSMSEMOADoes) {
    // Regression: an infinite objective in the worst front gave every member a contribution of 0,
    // so the member that left was arbitrary, where SMSEMOA stops.
    // Worst fronts of three members and of two (the fewest that are measured).
    ScriptedRun run{2, 3};
    for (const Front& evaluated : {Front{{0, 1}, {INFINITY, 0}, {1, 0.5}}, Front{{0, 0}, {INFINITY, 1}, {1, 2}}}) {
        FastSMSEMOA withInfinity(new ScriptedProblem(2, {evaluated.begin(), evaluated.end()}));
        run.configure(withInfinity);
        EXPECT_FATAL_ON_STDERR(withInfinity.execute(), exactLine("FastSMSEMOA.execute: an objective value is not finite"))
            << evaluated.size();
    }

    FastSMSEMOA withNaN(new ScriptedProblem(2, {{0, 1}, {1, 0}, {NAN, 0.5}}));
    run.configure(withNaN);
    EXPECT_FATAL_ON_STDERR(withNaN.execute(),
                           exactLine("FastSMSEMOA.execute: an objective value of the worst front is not a number"));
}

// A worst front of one member is not measured: a child that everyone dominates leaves with its
// infinite value, and the run goes on.
TYPED_TEST(SMetricAlgorithmTest, ALoneWorstMemberLeavesWithoutBeingMeasured) {
    ScriptedRun run{2, 4};
    TypeParam algorithm(new ScriptedProblem(2, {{0, 1}, {1, 0}, {INFINITY, 5}, {0.5, 0.5}}));
    run.configure(algorithm);
    EXPECT_EQ(objectivesOf(algorithm.execute()), (Front{{0.5, 0.5}, {0, 1}}));
    ASSERT_EQ(run.selection.calls.size(), 2u);
    EXPECT_EQ(run.selection.calls[1].objectives, (Front{{0, 1}, {1, 0}}));
}

TYPED_TEST(SMetricAlgorithmTest, BudgetWithinThePopulationRunsNoStep) {
    ScriptedRun run{3, 3};
    TypeParam algorithm(new ScriptedProblem(2, {{1, 2}, {3, 3}, {2, 1}}));
    run.configure(algorithm);
    EXPECT_EQ(objectivesOf(algorithm.execute()), (Front{{1, 2}, {2, 1}}));
    EXPECT_TRUE(run.selection.calls.empty());
}

// Hypervolume of a minimisation front against the reference point (1.1, 1.1).
double hypervolumeToReference(SolutionSet* set) {
    Front boxes;
    for (const Point& point : set->writeObjectivesToMatrix())
        if (point[0] < 1.1 && point[1] < 1.1) boxes.push_back({1.1 - point[0], 1.1 - point[1]});
    std::vector<double*> rows;
    for (Point& box : boxes) rows.push_back(box.data());
    return Hypervolume().calculateHypervolume(rows.data(), static_cast<int>(rows.size()), 2);
}

// The seed fixes the run; ZDT1's front reaches about 0.8767 against (1.1, 1.1) with infinitely many
// points and about 0.870 with 100, so 0.86 asks for a converged, well-spread population.
TYPED_TEST(SMetricAlgorithmTest, ConvergesOnZDT1) {
    PseudoRandom::setSeed(4);
    kovatest::SeededRunInputs inputs(100, 25000, 1.0 / 30);
    RandomPair selection;

    TypeParam algorithm(ProblemFactory::getProblem("ZDT1"));
    inputs.configure(algorithm, &selection);
    SolutionSet* result = algorithm.execute();
    EXPECT_GE(hypervolumeToReference(result), 0.86);
    delete result;
}
}  // namespace
