/*
 * Tests the steady-state GA on IdentityProblem(1, 1), where a member's objective equals its one
 * variable. Scripted random draws fix the initial population, and ScriptedCrossover fixes each
 * offspring's value. Harness connects the algorithm to test operators that count mutation calls
 * and record the population each selection sees, runs it, and reads the problem's evaluation
 * counters. The tests cover replacement of the worst member, the single best result, the budget
 * check and the fatal messages for missing inputs; a sphere run checks convergence with the
 * library's own operators.
 */
#include "optimisation/algorithms/ssGA.h"
#include "optimisation/core/Operator.h"

#include <BinaryTournament.h>
#include <PolynomialMutation.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <Sphere.h>
#include <XReal.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using Values = std::vector<double>;

// On IdentityProblem(1, 1) a member's objective is its one variable.
Values objectivesOf(SolutionSet* set) {
    Values values;
    for (int i = 0; i < set->size(); ++i) {
        values.push_back(set->get(i)->getObjective(0));
    }
    return values;
}

// Offspring 0 gets the next scripted value; offspring 1 copies parent 1.
class ScriptedCrossover : public Operator {
public:
    void* execute(void* object) override {
        Solution** parents = static_cast<Solution**>(object);
        // Both children are copies, but only child 0 takes a scripted value, so each step uses
        // exactly one entry and a test must supply one value per step it expects.
        Solution** children = new Solution*[2]{new Solution(parents[0]), new Solution(parents[1])};
        XReal(children[0]).setValue(0, values.front());
        values.pop_front();
        return children;
    }
    std::deque<double> values;
};

// Returns the first member and remembers the population of every call.
class RecordingSelection : public Operator {
public:
    void* execute(void* object) override {
        SolutionSet* population = static_cast<SolutionSet*>(object);
        // Each step calls selection twice (three steps give six records), so seen[2k] is the
        // population at the start of step k + 1.
        seen.push_back(objectivesOf(population));
        return population->get(0);
    }
    std::vector<Values> seen;
};

class CountingMutation : public Operator {
public:
    void* execute(void* object) override {
        // The tests expect one call per step (three steps give three calls), so only one offspring
        // per step goes through mutation.
        ++calls;
        return object;
    }
    int calls = 0;
};

struct Harness {
    Harness(int populationSize, int maxEvaluations)
        : problem(new kovatest::IdentityProblem(1, 1)),
          algorithm(new ssGA(problem)),
          populationSize(populationSize),
          maxEvaluations(maxEvaluations) {
        // The algorithm stores these fields' addresses, not their values, so the Harness must
        // outlive the run.
        algorithm->setInputParameter("populationSize", &this->populationSize);
        algorithm->setInputParameter("maxEvaluations", &this->maxEvaluations);
        algorithm->addOperator("crossover", &crossover);
        algorithm->addOperator("mutation", &mutation);
        algorithm->addOperator("selection", &selection);
    }
    // Runs from the given initial values (one draw each); returns the result, deleting the
    // algorithm first so the result must stand on its own copies.
    Values run(const Values& initial) {
        // The script must stay alive for the whole run; the initial population takes one draw per
        // member, so initial must hold populationSize values.
        PseudoRandom::Script script(initial);
        std::unique_ptr<SolutionSet> result(algorithm->execute());
        // These counters are read before reset because the algorithm owns the problem and deletes
        // it along with itself.
        evaluations = problem->evaluations;
        constraintEvaluations = problem->constraintEvaluations;
        algorithm.reset();
        return objectivesOf(result.get());
    }

    kovatest::IdentityProblem* problem;
    std::unique_ptr<ssGA> algorithm;
    int populationSize;
    int maxEvaluations;
    ScriptedCrossover crossover;
    CountingMutation mutation;
    RecordingSelection selection;
    int evaluations = 0;
    int constraintEvaluations = 0;
};

TEST(ssGATest, ReplacesTheWorstOnlyWhenStrictlyBetter) {
    Harness h(3, 6);
    // A tie with the worst (0.9) changes nothing; 0.3 takes its place, at the end; 0.6 is worse
    // than the new worst (0.5).
    h.crossover.values = {0.9, 0.3, 0.6};
    const Values result = h.run({0.5, 0.9, 0.2});
    // Three initial evaluations plus three one-offspring steps fill the budget of 6; seen[2] and
    // seen[4] are the populations at the start of steps two and three.
    ASSERT_EQ(h.selection.seen.size(), 6u);
    EXPECT_EQ(h.selection.seen[2], (Values{0.5, 0.9, 0.2}));
    // 0.9 is removed and 0.3 is appended, while 0.5 and 0.2 keep their order.
    EXPECT_EQ(h.selection.seen[4], (Values{0.5, 0.2, 0.3}));
    EXPECT_EQ(result, (Values{0.2}));
    EXPECT_EQ(h.evaluations, 6);
    EXPECT_EQ(h.constraintEvaluations, 0);
    EXPECT_EQ(h.mutation.calls, 3);
}

TEST(ssGATest, ResultIsACopyOfTheBestOfTheFinalPopulation) {
    // Step one puts 0.1 in place of the worst, 0.5, giving {0.4, 0.1}; step two's 0.7 is worse
    // than 0.4 and is dropped, so the best is 0.1.
    Harness h(2, 4);
    h.crossover.values = {0.1, 0.7};
    EXPECT_EQ(h.run({0.5, 0.4}), (Values{0.1}));
}

TEST(ssGATest, NoStepRunsWhenThePopulationFillsTheBudget) {
    // With a budget of 4 or 2, the four initial members still take four evaluations, the budget is
    // already spent, and no step starts; the best of the four is 0.3.
    for (int maxEvaluations : {4, 2}) {
        Harness h(4, maxEvaluations);
        EXPECT_EQ(h.run({0.6, 0.3, 0.8, 0.4}), (Values{0.3}));
        EXPECT_EQ(h.evaluations, 4);
        EXPECT_TRUE(h.selection.seen.empty());
    }
}

struct FailureCase {
    std::string name;
    std::function<void(ssGA&)> unset;
    int populationSize;
    std::string message;
};

class ssGADeathTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ssGADeathTest, RefusesWhatItCannotRunWith) {
    const FailureCase& c = GetParam();
    ssGA algorithm(new kovatest::IdentityProblem(1, 1));
    int populationSize = c.populationSize;
    int maxEvaluations = 10;
    ScriptedCrossover crossover;
    CountingMutation mutation;
    RecordingSelection selection;
    algorithm.setInputParameter("populationSize", &populationSize);
    algorithm.setInputParameter("maxEvaluations", &maxEvaluations);
    algorithm.addOperator("crossover", &crossover);
    algorithm.addOperator("mutation", &mutation);
    algorithm.addOperator("selection", &selection);
    // Every case starts from a fully connected algorithm and removes one thing; setting a key to
    // nullptr counts as missing.
    c.unset(algorithm);
    // exactLine requires the prefixed message to be the only line on standard error.
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), kovatest::exactLine("ssGA.execute: " + c.message));
}

// Leaves every input set, for the case that fails on the population size alone.
const auto keep = [](ssGA&) {};

INSTANTIATE_TEST_SUITE_P(Cases, ssGADeathTest, ::testing::ValuesIn(std::vector<FailureCase>{
    {"noPopulationSize", [](ssGA& a) { a.setInputParameter("populationSize", nullptr); }, 4,
        "input parameter \"populationSize\" is not set"},
    {"noMaxEvaluations", [](ssGA& a) { a.setInputParameter("maxEvaluations", nullptr); }, 4,
        "input parameter \"maxEvaluations\" is not set"},
    {"noMutation", [](ssGA& a) { a.addOperator("mutation", nullptr); }, 4, "operator \"mutation\" is not set"},
    {"noCrossover", [](ssGA& a) { a.addOperator("crossover", nullptr); }, 4, "operator \"crossover\" is not set"},
    {"noSelection", [](ssGA& a) { a.addOperator("selection", nullptr); }, 4, "operator \"selection\" is not set"},
    // Without members there is no worst to replace and no best to return.
    {"emptyPopulation", keep, 0, "populationSize (0) must be at least 1"},
}), [](const auto& info) { return info.param.name; });

TEST(ssGADeathTest, NoProblemEndsTheProcess) {
    ssGA algorithm(nullptr);
    // Nothing else is set, yet the message is about the problem, so the problem check comes before
    // any input check.
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), kovatest::exactLine("ssGA.execute: no problem to solve"));
}

// Random starts on the 10-variable sphere in [-5.12, 5.12] lie near 87 on average; with 20000
// evaluations the seeds tried end between 1e-5 and 2e-5, so 1e-3 leaves room for seed-to-seed
// spread while catching a replacement that never or wrongly happens.
TEST(ssGASphereTest, ApproachesTheOptimumForEachSeed) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        PseudoRandom::setSeed(seed);
        int populationSize = 100;
        int maxEvaluations = 20000;
        double crossoverProbability = 0.9;
        double mutationProbability = 0.1;
        double distributionIndex = 20.0;
        SBXCrossover crossover({{"probability", &crossoverProbability}, {"distributionIndex", &distributionIndex}});
        PolynomialMutation mutation({{"probability", &mutationProbability}, {"distributionIndex", &distributionIndex}});
        // BinaryTournament takes no parameters.
        BinaryTournament selection({});
        ssGA algorithm(new Sphere(10));
        algorithm.setInputParameter("populationSize", &populationSize);
        algorithm.setInputParameter("maxEvaluations", &maxEvaluations);
        algorithm.addOperator("crossover", &crossover);
        algorithm.addOperator("mutation", &mutation);
        algorithm.addOperator("selection", &selection);
        std::unique_ptr<SolutionSet> result(algorithm.execute());
        // ssGA returns a set holding only its best member.
        ASSERT_EQ(result->size(), 1);
        EXPECT_LT(result->get(0)->getObjective(0), 1e-3) << "seed " << seed;
    }
}
}  // namespace
