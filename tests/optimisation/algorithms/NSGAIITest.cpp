/*
 * Checks NSGAII and ssNSGAII by driving them with scripted operators on a two-variable identity
 * problem, so each random draw and each crossover result becomes a known objective point. Harness
 * joins the problem, the algorithm and the three test operators. It feeds the initial points
 * through PseudoRandom::Script and reads back the result front and the problem's evaluation
 * counters. RecordingSelection's snapshots show the population each generation or step starts
 * from. Parameterised cases then pin evaluation counts under various budgets and the fatal input
 * checks, and a seeded ZDT1 run compares hypervolume with a threshold.
 */
#include "optimisation/algorithms/NSGAII.h"
#include "optimisation/algorithms/ssNSGAII.h"
#include "optimisation/core/Operator.h"

#include <BinaryTournament2.h>
#include <PolynomialMutation.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <XReal.h>
#include <ZDT1.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using Front = std::vector<std::vector<double>>;

// Children with given objective values: the problem is IdentityProblem(2, 2), so setting the
// variables sets the objectives. Without values left, the children copy the parents.
class ScriptedCrossover : public Operator {
public:
    // Each call allocates a new two-element array of children copied from parents[0] and
    // parents[1]. Each child takes the next queued pair as its two variables, so one call uses up
    // to two pairs, in queue order.
    void* execute(void* object) override {
        Solution** parents = static_cast<Solution**>(object);
        Solution** children = new Solution*[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = new Solution(parents[c]);
            // With the queue empty, the child keeps its parent's variables and so repeats that
            // parent's objectives.
            if (!values.empty()) {
                XReal x(children[c]);
                x.setValue(0, values.front()[0]);
                x.setValue(1, values.front()[1]);
                values.pop_front();
            }
        }
        return children;
    }
    // Objective pairs for the children, consumed front first across all calls.
    std::deque<std::vector<double>> values;
};

// Returns the first member and remembers the population of every generation or step it saw.
class RecordingSelection : public Operator {
public:
    // Always returns member 0. The snapshot is taken on every call, before returning, so each
    // parent choice adds one entry.
    void* execute(void* object) override {
        SolutionSet* population = static_cast<SolutionSet*>(object);
        seen.push_back(population->writeObjectivesToMatrix());
        return population->get(0);
    }
    // One objective matrix per selection call, in call order, listing the population rows as
    // stored at that moment.
    std::vector<Front> seen;
};

// Counts calls and returns the solution untouched, so the scripted objectives reach evaluation
// unchanged.
class CountingMutation : public Operator {
public:
    void* execute(void* object) override {
        ++calls;
        return object;
    }
    int calls = 0;
};

// The random values that make IdentityProblem(2, 2)'s initial solutions these points.
std::vector<double> drawsFor(const Front& initial) {
    // Concatenates the coordinates in order, two draws per initial solution: {{0.1, 0.9}, {0.9,
    // 0.1}} gives the draws 0.1, 0.9, 0.9, 0.1.
    std::vector<double> draws;
    for (const std::vector<double>& p : initial) {
        draws.insert(draws.end(), p.begin(), p.end());
    }
    return draws;
}

// The algorithm keeps pointers to the parameter and operator fields, so they live here beside it
// for as long as it runs.
template <class A>
struct Harness {
    // problem is declared before algorithm, so it is already set when A's constructor receives it;
    // swapping those two fields would hand A an uninitialised pointer.
    explicit Harness(int populationSize, int maxEvaluations)
        : problem(new kovatest::IdentityProblem(2, 2)),
          algorithm(new A(problem)),
          populationSize(populationSize),
          maxEvaluations(maxEvaluations) {
        // These are the addresses of the members, not of the constructor arguments, because the
        // values are read later, during execute.
        algorithm->setInputParameter("populationSize", &this->populationSize);
        algorithm->setInputParameter("maxEvaluations", &this->maxEvaluations);
        algorithm->addOperator("crossover", &crossover);
        algorithm->addOperator("mutation", &mutation);
        algorithm->addOperator("selection", &selection);
    }
    // Runs from the given initial points; returns the result front, deleting the algorithm first
    // so the result must stand on its own copies.
    Front run(const Front& initial) {
        // The script has to stay alive across execute so the initial solutions are built from
        // these draws; it ends with this scope.
        PseudoRandom::Script script(drawsFor(initial));
        std::unique_ptr<SolutionSet> result(algorithm->execute());
        // The counters are copied while the algorithm still exists; after the reset only these
        // copies and the result set are used.
        evaluations = problem->evaluations;
        constraintEvaluations = problem->constraintEvaluations;
        algorithm.reset();
        return result->writeObjectivesToMatrix();
    }

    // Handed to the algorithm at construction; the harness itself never deletes it.
    kovatest::IdentityProblem* problem;
    std::unique_ptr<A> algorithm;
    int populationSize;
    int maxEvaluations;
    ScriptedCrossover crossover;
    CountingMutation mutation;
    RecordingSelection selection;
    // Filled by run; zero until then.
    int evaluations = 0;
    int constraintEvaluations = 0;
};

TEST(NSGAIITest, CutsTheFirstFrontThatDoesNotFitByCrowding) {
    Harness<NSGAII> h(4, 10);
    // Four initial evaluations plus four children use 8 of the budget of 10. The first
    // generation's two crossovers consume all four pairs, and a second generation starts, so its
    // selection calls are recorded.
    h.crossover.values = {{0.2, 0.8}, {0.8, 0.2}, {0.95, 0.95}, {0.3, 0.7}};
    h.run({{0.1, 0.9}, {0.9, 0.1}, {0.5, 0.5}, {0.6, 0.6}});
    // Six non-dominated members compete for four places: the two ends (infinite distance), then
    // (0.5, 0.5) with 1.25 and (0.8, 0.2) with 1.0; (0.3, 0.7) with 0.75 and (0.2, 0.8) with 0.5
    // are cut. The second generation sees the survivors in crowding order.
    ASSERT_GE(h.selection.seen.size(), 5u);
    // Each generation of four calls selection four times, two parents per crossover, so snapshot 4
    // is the first of the second generation. Distances add each objective's neighbour gap divided
    // by its range 0.8: (0.5, 0.5) lies between (0.3, 0.7) and (0.8, 0.2), giving 0.5 / 0.8 twice.
    EXPECT_EQ(h.selection.seen[4], (Front{{0.1, 0.9}, {0.9, 0.1}, {0.5, 0.5}, {0.8, 0.2}}));
}

TEST(NSGAIITest, TakesWholeFrontsWhileTheyFitThenCutsTheNext) {
    Harness<NSGAII> h(4, 10);
    // (0.4, 0.6) is dominated by (0.1, 0.5) and (0.6, 0.4) by (0.5, 0.1), so both children join
    // front 1. The 0.95 and 0.99 children are dominated by every other point.
    h.crossover.values = {{0.4, 0.6}, {0.6, 0.4}, {0.95, 0.95}, {0.99, 0.99}};
    h.run({{0.1, 0.5}, {0.2, 0.9}, {0.5, 0.1}, {0.9, 0.2}});
    // Front 0: (0.1, 0.5), (0.5, 0.1). Front 1 of four is cut to its two ends.
    ASSERT_GE(h.selection.seen.size(), 5u);
    // Within front 1, the ends (0.2, 0.9) and (0.9, 0.2) have infinite distance and beat both
    // children.
    EXPECT_EQ(h.selection.seen[4], (Front{{0.1, 0.5}, {0.5, 0.1}, {0.2, 0.9}, {0.9, 0.2}}));
}

TEST(NSGAIITest, SurvivalRunsOnTheChildrenMadeBeforeTheBudgetRanOut) {
    // A budget of 6 leaves two evaluations after the initial four: one crossover and two children,
    // then the run stops.
    Harness<NSGAII> h(4, 6);
    h.crossover.values = {{0.1, 0.2}, {0.2, 0.1}};
    const Front result = h.run({{0.5, 0.5}, {0.6, 0.6}, {0.7, 0.7}, {0.8, 0.8}});
    // The two children dominate all four initial points, so the returned non-dominated set holds
    // only them.
    EXPECT_EQ(result, (Front{{0.1, 0.2}, {0.2, 0.1}}));
    // Exactly the budget: no further pair is bred.
    EXPECT_EQ(h.evaluations, 6);
}

TEST(NSGAIITest, ResultIsTheNonDominatedPartWhenNoGenerationRuns) {
    // A budget equal to the population size is used up by the initial evaluations, so no
    // generation runs.
    Harness<NSGAII> h(4, 4);
    const Front result = h.run({{0.5, 0.5}, {0.1, 0.9}, {0.6, 0.6}, {0.9, 0.1}});
    // (0.6, 0.6) is dominated by (0.5, 0.5) and drops out; the other three keep their initial
    // order.
    EXPECT_EQ(result, (Front{{0.5, 0.5}, {0.1, 0.9}, {0.9, 0.1}}));
    EXPECT_TRUE(h.selection.seen.empty());
}

TEST(ssNSGAIITest, OneChildPerStepAndADominatedChildLeavesAgain) {
    // Three initial evaluations leave two steps, each evaluating one child.
    Harness<ssNSGAII> h(3, 5);
    h.crossover.values = {{0.6, 0.6}, {0.0, 0.0}, {0.4, 0.4}, {0.0, 0.0}};  // second children unused
    const Front result = h.run({{0.1, 0.9}, {0.9, 0.1}, {0.5, 0.5}});
    // Step 1: (0.6, 0.6) is dominated and dropped; step 2: (0.4, 0.4) replaces (0.5, 0.5).
    EXPECT_EQ(h.selection.seen[2], (Front{{0.1, 0.9}, {0.9, 0.1}, {0.5, 0.5}}));
    // The dominated (0.5, 0.5) leaves, and the new child takes its slot in the stored order.
    EXPECT_EQ(result, (Front{{0.1, 0.9}, {0.9, 0.1}, {0.4, 0.4}}));
    EXPECT_EQ(h.mutation.calls, 2);  // child 0 only
}

struct CountCase {
    std::string name;
    bool isSteadyState;
    int populationSize, maxEvaluations;
    // Expected number of problem evaluations; it is also the expected number of constraint
    // evaluations and, less the population size, of mutations.
    int evaluations;
};

class EvaluationCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(EvaluationCounts, StopWhereTheBudgetSays) {
    const CountCase& c = GetParam();
    Front initial;
    // The points lie on the line f0 + f1 = 0.9, for example (0, 0.9) and (0.1, 0.8), so none
    // dominates another. With no scripted values, every child copies a parent.
    for (int i = 0; i < c.populationSize; ++i) {
        initial.push_back({0.1 * i, 0.9 - 0.1 * i});
    }
    int evaluations = 0;
    int constraintEvaluations = 0;
    int mutations = 0;
    // The two algorithm types need separate harness types, so the counts are copied out of
    // whichever branch ran.
    if (c.isSteadyState) {
        Harness<ssNSGAII> h(c.populationSize, c.maxEvaluations);
        h.run(initial);
        evaluations = h.evaluations;
        constraintEvaluations = h.constraintEvaluations;
        mutations = h.mutation.calls;
    } else {
        Harness<NSGAII> h(c.populationSize, c.maxEvaluations);
        h.run(initial);
        evaluations = h.evaluations;
        constraintEvaluations = h.constraintEvaluations;
        mutations = h.mutation.calls;
    }
    EXPECT_EQ(evaluations, c.evaluations);
    EXPECT_EQ(constraintEvaluations, c.evaluations);  // every evaluation is followed by the constraints
    // Every evaluation past the initial population is of one mutated child, so ssNSGAII's unused
    // second child adds no call.
    EXPECT_EQ(mutations, c.evaluations - c.populationSize);
}

// Generational runs breed in pairs. With population 4 and budget 9, the rest after 4 evaluations
// is 5; two pairs make 8, and one more pair gives 10. Population 5 breeds 4 per generation, giving
// 5 + 4 + 4 = 13. A budget below the population size still evaluates the whole initial population.
INSTANTIATE_TEST_SUITE_P(Cases, EvaluationCounts, ::testing::ValuesIn(std::vector<CountCase>{
    {"generational", false, 4, 12, 12},
    {"oneAboveAnOddRest", false, 4, 9, 10},
    {"oddPopulationBreedsNMinusOne", false, 5, 13, 13},
    {"budgetNotAboveN", false, 4, 3, 4},
    {"steadyStateEndsAtTheBudget", true, 4, 9, 9},
    {"steadyStateBudgetNotAboveN", true, 4, 2, 4},
    {"steadyStateOfOne", true, 1, 3, 3},
}), [](const auto& info) { return info.param.name; });

// unset removes one input after full setup. message is a regular expression that follows the
// algorithm's name.
struct FailureCase {
    std::string name;
    std::function<void(Algorithm&)> unset;
    int populationSize;
    std::string message;
};

// The bool picks ssNSGAII when true and NSGAII when false.
class NSGAIIDeathTest : public ::testing::TestWithParam<std::pair<bool, FailureCase>> {};

TEST_P(NSGAIIDeathTest, RefusesWhatItCannotRunWith) {
    const bool isSteadyState = GetParam().first;
    const FailureCase& c = GetParam().second;
    const std::string name = isSteadyState ? "ssNSGAII" : "NSGAII";
    std::unique_ptr<Algorithm> algorithm;
    if (isSteadyState) {
        algorithm.reset(new ssNSGAII(new kovatest::IdentityProblem(2, 2)));
    } else {
        algorithm.reset(new NSGAII(new kovatest::IdentityProblem(2, 2)));
    }
    // Copied into locals whose addresses the algorithm reads during execute.
    int populationSize = c.populationSize;
    int maxEvaluations = 100;
    ScriptedCrossover crossover;
    CountingMutation mutation;
    RecordingSelection selection;
    algorithm->setInputParameter("populationSize", &populationSize);
    algorithm->setInputParameter("maxEvaluations", &maxEvaluations);
    algorithm->addOperator("crossover", &crossover);
    algorithm->addOperator("mutation", &mutation);
    algorithm->addOperator("selection", &selection);
    // Applied after every input is set, so exactly one is missing, or only the population size is
    // invalid.
    c.unset(*algorithm);
    // The pattern is anchored at both ends, so the whole stderr output must be this one line.
    EXPECT_FATAL_ON_STDERR(algorithm->execute(), "^" + name + c.message + "\n$");
}

std::vector<std::pair<bool, FailureCase>> failureCases() {
    const std::vector<FailureCase> shared{
        {"noPopulationSize", [](Algorithm& a) { a.setInputParameter("populationSize", nullptr); }, 4,
            ".execute: input parameter \"populationSize\" is not set"},
        {"noMaxEvaluations", [](Algorithm& a) { a.setInputParameter("maxEvaluations", nullptr); }, 4,
            ".execute: input parameter \"maxEvaluations\" is not set"},
        {"noMutation", [](Algorithm& a) { a.addOperator("mutation", nullptr); }, 4,
            ".execute: operator \"mutation\" is not set"},
        {"noCrossover", [](Algorithm& a) { a.addOperator("crossover", nullptr); }, 4,
            ".execute: operator \"crossover\" is not set"},
        {"noSelection", [](Algorithm& a) { a.addOperator("selection", nullptr); }, 4,
            ".execute: operator \"selection\" is not set"},
    };
    std::vector<std::pair<bool, FailureCase>> cases;
    // Each shared case runs once for each algorithm.
    for (bool isSteadyState : {false, true}) {
        for (const FailureCase& c : shared) {
            cases.push_back({isSteadyState, c});
        }
    }
    const auto keep = [](Algorithm&) {};
    // The lower bounds differ: NSGAII refuses a population of one, while ssNSGAII accepts one and
    // refuses zero or less. The parentheses are escaped because the message is a pattern.
    cases.push_back({false, {"populationOfOne", keep, 1, ".execute: populationSize \\(1\\) must be at least 2"}});
    cases.push_back({true, {"populationOfZero", keep, 0, ".execute: populationSize \\(0\\) must be at least 1"}});
    cases.push_back({true, {"negativePopulation", keep, -3, ".execute: populationSize \\(-3\\) must be at least 1"}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, NSGAIIDeathTest, ::testing::ValuesIn(failureCases()), [](const auto& info) {
    // The algorithm prefix keeps the shared case names unique, which parameterised test names must
    // be.
    return std::string(info.param.first ? "ssNSGAII_" : "NSGAII_") + info.param.second.name;
});

TEST(NSGAIIDeathTest, NoProblemEndsTheProcess) {
    // The null problem is reported even though no input has been set.
    NSGAII algorithm(nullptr);
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), "^NSGAII.execute: no problem to solve\n$");
}

// Exact two-objective hypervolume of a minimisation front up to a reference point.
double hypervolume2(Front front, const std::vector<double>& reference) {
    // The front is taken by value, so sorting it leaves the caller's order alone. Sorting by the
    // first objective lets one sweep add, for each point below the current ceiling, the rectangle
    // out to the reference.
    std::sort(front.begin(), front.end());
    double volume = 0.0;
    double ceiling = reference[1];
    for (const std::vector<double>& p : front) {
        // A point at or beyond the reference in the first objective, or not below the ceiling
        // (dominated), adds nothing and leaves the ceiling unchanged.
        if (p[0] < reference[0] && p[1] < ceiling) {
            volume += (reference[0] - p[0]) * (ceiling - p[1]);
            ceiling = p[1];
        }
    }
    return volume;
}

TEST(NSGAIIZDT1Test, HypervolumeHelperMatchesHandValues) {
    EXPECT_DOUBLE_EQ(hypervolume2({{0.5, 0.5}}, {1, 1}), 0.25);
    // Sorted, (0.2, 0.5) adds 0.8 * 0.5 = 0.4 and (0.5, 0.2) adds 0.5 * 0.3 = 0.15. (0.6, 0.6) is
    // not below the ceiling 0.2, so the total is 0.55.
    EXPECT_DOUBLE_EQ(hypervolume2({{0.5, 0.2}, {0.2, 0.5}, {0.6, 0.6}}, {1, 1}), 0.55);
}

// The benchmark configuration; the band of good runs is 0.8689 to 0.8699 (the ideal front gives
// 0.87667), so 0.865 leaves room for seed-to-seed spread while catching a broken survival.
TEST(NSGAIIZDT1Test, ReachesTheHypervolumeOfAGoodRunForEachSeed) {
    // Operators, inputs and algorithm are rebuilt for every seed; only the random stream differs
    // between iterations.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        PseudoRandom::setSeed(seed);
        int populationSize = 100;
        int maxEvaluations = 25000;
        double crossoverProbability = 0.9;
        // One over the 30 variables of ZDT1(30).
        double mutationProbability = 1.0 / 30.0;
        double distributionIndex = 20.0;
        SBXCrossover crossover({{"probability", &crossoverProbability}, {"distributionIndex", &distributionIndex}});
        PolynomialMutation mutation({{"probability", &mutationProbability}, {"distributionIndex", &distributionIndex}});
        BinaryTournament2 selection({});
        NSGAII algorithm(new ZDT1(30));
        algorithm.setInputParameter("populationSize", &populationSize);
        algorithm.setInputParameter("maxEvaluations", &maxEvaluations);
        algorithm.addOperator("crossover", &crossover);
        algorithm.addOperator("mutation", &mutation);
        algorithm.addOperator("selection", &selection);
        std::unique_ptr<SolutionSet> front(algorithm.execute());
        EXPECT_GE(hypervolume2(front->writeObjectivesToMatrix(), {1.1, 1.1}), 0.865) << "seed " << seed;
        // The result may not hold more members than the population size of 100.
        EXPECT_LE(front->size(), 100);
    }
}
}  // namespace
