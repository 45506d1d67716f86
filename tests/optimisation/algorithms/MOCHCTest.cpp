#include "optimisation/algorithms/MOCHC.h"
#include "optimisation/core/Operator.h"

#include <Binary.h>
#include <BinarySolutionType.h>
#include <BitFlipMutation.h>
#include <HUXCrossover.h>
#include <Problem.h>
#include <PseudoRandom.h>
#include <RandomSelection.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <ZDT5.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using Front = std::vector<std::vector<double>>;

// Bit strings of the given lengths; both objectives are the number of ones, so fewer ones dominate
// and members with as many ones tie. Counts its evaluations.
class OnesProblem : public Problem {
public:
    explicit OnesProblem(const std::vector<int>& lengths) : Problem("Ones", static_cast<int>(lengths.size()), 2) {
        for (int i = 0; i < numberOfVariables; ++i) {
            length[i] = lengths[i];
        }
        solutionType.reset(new BinarySolutionType());
    }
    void evaluate(Solution* solution) override {
        ++evaluations;
        const double ones = onesOf(solution);
        solution->setObjective(0, ones);
        solution->setObjective(1, ones);
    }
    void evaluateConstraints(Solution*) override { ++constraintEvaluations; }

    static int onesOf(Solution* solution) {
        int ones = 0;
        for (int i = 0; i < solution->getNumberOfVariables(); ++i) {
            Binary* bits = static_cast<Binary*>(solution->getDecisionVariables()[i]);
            for (int bit = 0; bit < bits->getNumberOfBits(); ++bit) {
                ones += bits->getIth(bit) ? 1 : 0;
            }
        }
        return ones;
    }

    int evaluations = 0;
    int constraintEvaluations = 0;
};

// The draws that make a new solution's bits the given strings ('1' below 0.5).
std::vector<double> drawsFor(const std::vector<std::string>& members) {
    std::vector<double> draws;
    for (const std::string& bits : members) {
        for (char bit : bits) {
            draws.push_back(bit == '1' ? 0.1 : 0.9);
        }
    }
    return draws;
}

// Always the first two members, in turn.
class FirstPairSelection : public Operator {
public:
    void* execute(void* object) override {
        return static_cast<SolutionSet*>(object)->get(calls++ % 2);
    }
    int calls = 0;
};

// Children with every bit set: dominated by any member with a zero bit.
class AllOnesCrossover : public Operator {
public:
    void* execute(void* object) override {
        Solution** parents = static_cast<Solution**>(object);
        Solution** children = new Solution*[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = new Solution(parents[c]);
            for (int i = 0; i < children[c]->getNumberOfVariables(); ++i) {
                Binary* bits = static_cast<Binary*>(children[c]->getDecisionVariables()[i]);
                for (int bit = 0; bit < bits->getNumberOfBits(); ++bit) {
                    bits->setIth(bit, true);
                }
            }
        }
        ++calls;
        return children;
    }
    int calls = 0;
};

class CountingMutation : public Operator {
public:
    void* execute(void* object) override {
        ++calls;
        return object;
    }
    int calls = 0;
};

struct Harness {
    Harness(const std::vector<int>& lengths, int populationSize, int maxEvaluations, int convergenceValue,
            double initialConvergenceCount, double preservedPopulation)
        : Harness(new OnesProblem(lengths), populationSize, maxEvaluations, convergenceValue, initialConvergenceCount,
                  preservedPopulation) {}
    Harness(OnesProblem* problem, int populationSize, int maxEvaluations, int convergenceValue,
            double initialConvergenceCount, double preservedPopulation)
        : problem(problem),
          algorithm(new MOCHC(problem)),
          populationSize(populationSize),
          maxEvaluations(maxEvaluations),
          convergenceValue(convergenceValue),
          initialConvergenceCount(initialConvergenceCount),
          preservedPopulation(preservedPopulation) {
        algorithm->setInputParameter("populationSize", &this->populationSize);
        algorithm->setInputParameter("maxEvaluations", &this->maxEvaluations);
        algorithm->setInputParameter("convergenceValue", &this->convergenceValue);
        algorithm->setInputParameter("initialConvergenceCount", &this->initialConvergenceCount);
        algorithm->setInputParameter("preservedPopulation", &this->preservedPopulation);
        algorithm->addOperator("mutation", &mutation);
        algorithm->addOperator("crossover", &crossover);
        algorithm->addOperator("parentSelection", &selection);
    }
    // Runs from the given initial bit strings and keeps what the run printed and evaluated. The
    // run first makes one solution to measure the chromosome: its bits come first.
    void run(const std::vector<std::string>& initial) {
        std::vector<std::string> made{std::string(initial.at(0).size(), '0')};
        made.insert(made.end(), initial.begin(), initial.end());
        PseudoRandom::Script script(drawsFor(made));
        testing::internal::CaptureStdout();
        result.reset(algorithm->execute());
        printed = testing::internal::GetCapturedStdout();
        evaluations = problem->evaluations;
        constraintEvaluations = problem->constraintEvaluations;
    }

    OnesProblem* problem;
    std::unique_ptr<MOCHC> algorithm;
    int populationSize;
    int maxEvaluations;
    int convergenceValue;
    double initialConvergenceCount;
    double preservedPopulation;
    CountingMutation mutation;
    AllOnesCrossover crossover;
    FirstPairSelection selection;
    std::unique_ptr<SolutionSet> result;
    std::string printed;
    int evaluations = 0;
    int constraintEvaluations = 0;
};

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

// Four members of one 4-bit variable with one bit set each: one front, whatever the order. The first
// two differ in 2 bits. The bred children (all ones) never survive, so every generation leaves the
// population unchanged and lowers the threshold (first 4): generations 1 and 2 breed nothing
// (2 < 4, 3); generations 3 to 6 breed two pairs each (4 evaluations); the threshold reaches -1 in
// generation 5 and again, after the restart set it to 0, in generation 6; the budget of 17 ends the
// run after generation 6, at 20 counted evaluations. Had the restarts counted, it would end sooner.
const std::vector<std::string> oneBitEach{"1000", "0100", "0010", "0001"};

struct RestartCase {
    std::string name;
    double preservedPopulation;
    int mutatedPerRestart;
};

class MOCHCRestarts : public ::testing::TestWithParam<RestartCase> {};

TEST_P(MOCHCRestarts, ThresholdFallsToARestartThatKeepsThePreservedShare) {
    const RestartCase& c = GetParam();
    Harness h({4}, 4, 17, 1, 1.0, c.preservedPopulation);
    h.run(oneBitEach);
    EXPECT_EQ(h.printed, "4\n1\n" + repeated("populations are equals\n", 6));
    EXPECT_EQ(h.selection.calls, 6 * 4);
    EXPECT_EQ(h.crossover.calls, 4 * 2);
    EXPECT_EQ(h.mutation.calls, 2 * c.mutatedPerRestart);
    EXPECT_EQ(h.evaluations, 4 + 16 + 2 * c.mutatedPerRestart);
    EXPECT_EQ(h.constraintEvaluations, h.evaluations);
    ASSERT_EQ(h.result->size(), 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, MOCHCRestarts, ::testing::ValuesIn(std::vector<RestartCase>{
    {"keepAll", 1.0, 0},
    {"keepHalf", 0.5, 2},
    {"keepRoundsDown", 0.6, 2},
    {"keepNone", 0.0, 4},
}), [](const auto& info) { return info.param.name; });

// One 5-bit variable: bit 0 is a penalty, bits 1 to 4 a value v from 0 to 15, highest bit first.
// Without the penalty a string lies on the line (v, 15 - v), where no member dominates another;
// the penalty adds 16 to both objectives, so a penalised string is dominated by every other.
class LineProblem : public OnesProblem {
public:
    LineProblem() : OnesProblem({5}) {}
    void evaluate(Solution* solution) override {
        ++evaluations;
        Binary* bits = static_cast<Binary*>(solution->getDecisionVariables()[0]);
        int v = 0;
        for (int bit = 1; bit < 5; ++bit) v = 2 * v + (bits->getIth(bit) ? 1 : 0);
        const double penalty = bits->getIth(0) ? 16 : 0;
        solution->setObjective(0, v + penalty);
        solution->setObjective(1, 15 - v + penalty);
    }
};

// Marks what it mutates by setting the penalty bit.
class PenaltyMutation : public Operator {
public:
    void* execute(void* object) override {
        static_cast<Binary*>(static_cast<Solution*>(object)->getDecisionVariables()[0])->setIth(0, true);
        return object;
    }
};

TEST(MOCHCTest, ARestartKeepsTheLeastCrowdedMembers) {
    // v = 5, 0, 6, 15 in population order. The first two differ in 2 bits, the first threshold
    // (2.5 rounded down); the bred strings (all ones) never survive, so generations 1 and 2 each
    // breed two pairs and keep the population, and the threshold reaches 0: a restart, after which
    // the budget of 12 ends the run. The population it sorts came out of generation 1's survival
    // with its crowding distances: v = 0 and 15 end the line (infinite), v = 6 has 4/3, v = 5 0.8.
    // The two preserved are the ends; v = 6 and 5 come back mutated. In population order the
    // restart would keep v = 5 and 0 instead.
    Harness h(new LineProblem(), 4, 12, 0, 0.5, 0.5);
    PenaltyMutation penalty;
    h.algorithm->addOperator("mutation", &penalty);
    h.run({"00101", "00000", "00110", "01111"});
    EXPECT_EQ(h.printed, "2\n0\n" + repeated("populations are equals\n", 2));
    EXPECT_EQ(h.result->writeObjectivesToMatrix(), (Front{{0, 15}, {15, 0}, {6 + 16, 9 + 16}, {5 + 16, 10 + 16}}));
}

TEST(MOCHCTest, ABudgetNotAboveThePopulationStillRunsOneGeneration) {
    // Three 10-bit variables: L = 30, so a quarter gives the threshold 7 (7.5 rounded down). The
    // first two members differ in 3 bits: nothing is bred.
    Harness h({10, 10, 10}, 4, 4, 3, 0.25, 0.5);
    h.run({"000000000000000000000000000000", "111000000000000000000000000000",
           "000000000011111111110000000000", "111111111111111111111111111111"});
    EXPECT_EQ(h.printed, "7\n3\npopulations are equals\n");
    EXPECT_EQ(h.selection.calls, 4);
    EXPECT_EQ(h.crossover.calls, 0);
    EXPECT_EQ(h.evaluations, 4);
    // The whole population comes back, dominated members included.
    std::vector<int> ones;
    for (int i = 0; i < h.result->size(); ++i) {
        ones.push_back(OnesProblem::onesOf(h.result->get(i)));
    }
    std::sort(ones.begin(), ones.end());
    EXPECT_EQ(ones, (std::vector<int>{0, 3, 10, 30}));
}

TEST(MOCHCTest, ConvergenceValueZeroRestartsWhenTheThresholdReachesZero) {
    // Threshold 1: generation 1 breeds nothing from the equal first two (0 < 1) and lowers it to 0,
    // which restarts; generation 2 breeds (0 >= 0), changes nothing, and restarts again at -1.
    Harness h({4}, 4, 5, 0, 0.25, 0.0);
    h.run({"1000", "1000", "0010", "0001"});
    EXPECT_EQ(h.printed, "1\n0\n" + repeated("populations are equals\n", 2));
    EXPECT_EQ(h.crossover.calls, 2);
    EXPECT_EQ(h.mutation.calls, 2 * 4);
}

// Solutions of a 4-bit and a 3-bit variable with chosen bits, for the comparison helpers.
struct Bits {
    Bits() : problem(new OnesProblem({4, 3})), algorithm(problem) {}
    Solution* make(const std::string& first, const std::string& second) {
        Solution* solution = new Solution(problem);
        for (int v = 0; v < 2; ++v) {
            const std::string& text = v == 0 ? first : second;
            Binary* bits = static_cast<Binary*>(solution->getDecisionVariables()[v]);
            for (std::size_t bit = 0; bit < text.size(); ++bit) {
                bits->setIth(static_cast<int>(bit), text[bit] == '1');
            }
        }
        problem->evaluate(solution);
        return solution;
    }
    OnesProblem* problem;
    MOCHC algorithm;
};

TEST(MOCHCHelpersTest, HammingDistanceSumsOverTheVariables) {
    Bits b;
    std::unique_ptr<Solution> x(b.make("1100", "101")), y(b.make("1010", "010"));
    EXPECT_EQ(b.algorithm.hammingDistance(*x, *y), 2 + 3);
    EXPECT_EQ(b.algorithm.hammingDistance(*x, *x), 0);
}

TEST(MOCHCHelpersTest, EqualityIsBitForBit) {
    Bits b;
    std::unique_ptr<Solution> x(b.make("1100", "101")), same(b.make("1100", "101")), other(b.make("1100", "100"));
    EXPECT_TRUE(b.algorithm.equalsIndividuals(*x, *same));
    EXPECT_FALSE(b.algorithm.equalsIndividuals(*x, *other));

    SolutionSet a, c;
    a.add(new Solution(x.get()));
    a.add(new Solution(x.get()));
    c.add(new Solution(same.get()));
    c.add(new Solution(other.get()));
    EXPECT_TRUE(b.algorithm.exist(*other, c));
    EXPECT_FALSE(b.algorithm.exist(*other, a));
    // One-sided: both copies of x in a match the one member of c that equals x.
    EXPECT_TRUE(b.algorithm.equals(a, c));
    EXPECT_FALSE(b.algorithm.equals(c, a));
    c.add(new Solution(x.get()));
    EXPECT_FALSE(b.algorithm.equals(a, c));
}

// Guards a read past the shorter solution: strings of another shape are never equal, whichever
// side is the shorter.
TEST(MOCHCHelpersTest, SolutionsOfAnotherShapeAreNotEqual) {
    Bits b;
    OnesProblem shorter({4, 2});
    OnesProblem fewer({4});
    std::unique_ptr<Solution> x(b.make("1100", "101"));
    std::unique_ptr<Solution> prefix(new Solution(&shorter)), single(new Solution(&fewer));
    for (Solution* s : {prefix.get(), single.get()}) {
        Binary* bits = static_cast<Binary*>(s->getDecisionVariables()[0]);
        for (int bit = 0; bit < 4; ++bit) bits->setIth(bit, bit < 2);
    }
    static_cast<Binary*>(prefix->getDecisionVariables()[1])->setIth(0, true);
    static_cast<Binary*>(prefix->getDecisionVariables()[1])->setIth(1, false);
    for (Solution* s : {prefix.get(), single.get()}) {
        EXPECT_FALSE(b.algorithm.equalsIndividuals(*x, *s));
        EXPECT_FALSE(b.algorithm.equalsIndividuals(*s, *x));
    }
}

TEST(MOCHCHelpersTest, RankingAndCrowdingSelectionCopiesTheBestWithoutTouchingTheSet) {
    Bits b;
    SolutionSet set;
    for (const char* first : {"1111", "0000", "1000", "1100", "0100"}) {
        set.add(b.make(first, "000"));
    }
    const Front before = set.writeObjectivesToMatrix();
    std::unique_ptr<SolutionSet> chosen(b.algorithm.rankingAndCrowdingSelection(&set, 3));
    EXPECT_EQ(set.writeObjectivesToMatrix(), before);
    // Fronts by ones: {0}, {1, 1}, {2}, {4}: the first two fronts fit whole.
    EXPECT_EQ(chosen->writeObjectivesToMatrix(), (Front{{0, 0}, {1, 1}, {1, 1}}));
    for (int i = 0; i < chosen->size(); ++i) {
        for (int j = 0; j < set.size(); ++j) EXPECT_NE(chosen->get(i), set.get(j));
    }
    std::unique_ptr<SolutionSet> all(b.algorithm.rankingAndCrowdingSelection(&set, 8));
    EXPECT_EQ(all->size(), 5);
}

struct FailureCase {
    std::string name;
    std::function<void(Harness&)> change;
    std::string message;
};

class MOCHCDeathTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(MOCHCDeathTest, RefusesWhatItCannotRunWith) {
    const FailureCase& c = GetParam();
    Harness h({4}, 4, 20, 1, 0.25, 0.5);
    c.change(h);
    EXPECT_FATAL_ON_STDERR(h.algorithm->execute(), kovatest::exactLine(c.message));
}

FailureCase unsetInput(const std::string& key) {
    return {"no_" + key, [key](Harness& h) { h.algorithm->setInputParameter(key, nullptr); },
            "MOCHC.execute: input parameter \"" + key + "\" is not set"};
}

FailureCase unsetOperator(const std::string& key) {
    return {"no_" + key, [key](Harness& h) { h.algorithm->addOperator(key, nullptr); },
            "MOCHC.execute: operator \"" + key + "\" is not set"};
}

INSTANTIATE_TEST_SUITE_P(Cases, MOCHCDeathTest, ::testing::ValuesIn(std::vector<FailureCase>{
    unsetInput("populationSize"), unsetInput("maxEvaluations"), unsetInput("convergenceValue"),
    unsetInput("initialConvergenceCount"), unsetInput("preservedPopulation"),
    unsetOperator("mutation"), unsetOperator("crossover"), unsetOperator("parentSelection"),
    // One member never makes a pair, so the budget would never be reached.
    {"populationOfOne", [](Harness& h) { h.populationSize = 1; }, "MOCHC.execute: populationSize (1) must be at least 2"},
    // A restart would copy more members than the population holds, or a negative number.
    {"preservedAboveOne", [](Harness& h) { h.preservedPopulation = 1.5; },
        "MOCHC.execute: preservedPopulation (1.5) must lie in [0, 1]"},
    {"preservedBelowZero", [](Harness& h) { h.preservedPopulation = -0.1; },
        "MOCHC.execute: preservedPopulation (-0.1) must lie in [0, 1]"},
}), [](const auto& info) { return info.param.name; });

TEST(MOCHCDeathTest, ARealProblemEndsTheProcess) {
    MOCHC algorithm(new kovatest::IdentityProblem(2, 2));
    int populationSize = 4;
    int maxEvaluations = 20;
    int convergenceValue = 1;
    double initialConvergenceCount = 0.25;
    double preservedPopulation = 0.5;
    CountingMutation mutation;
    AllOnesCrossover crossover;
    FirstPairSelection selection;
    algorithm.setInputParameter("populationSize", &populationSize);
    algorithm.setInputParameter("maxEvaluations", &maxEvaluations);
    algorithm.setInputParameter("convergenceValue", &convergenceValue);
    algorithm.setInputParameter("initialConvergenceCount", &initialConvergenceCount);
    algorithm.setInputParameter("preservedPopulation", &preservedPopulation);
    algorithm.addOperator("mutation", &mutation);
    algorithm.addOperator("crossover", &crossover);
    algorithm.addOperator("parentSelection", &selection);
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), kovatest::exactLine("MOCHC: variable 0 of the solution is not binary"));
}

TEST(MOCHCDeathTest, NoProblemEndsTheProcess) {
    MOCHC algorithm(nullptr);
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), kovatest::exactLine("MOCHC.execute: no problem to solve"));
}

// ZDT5 with its usual companions. g = f1 * f2 sums v(u) over the ten 5-bit variables: 10 on the
// optimal front, about 43 on average for random strings and near 35 for the best of 50 of them.
// The seeds tried reach 19 or 20 with f1 spread over 18 to 21 of its 31 values, so g at most 24 and
// a spread of at least 12 leave room for seed-to-seed spread while catching a search that stalls
// or collapses to one point.
TEST(MOCHCZDT5Test, FindsStringsNearTheOptimalFrontForEachSeed) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        PseudoRandom::setSeed(seed);
        int populationSize = 50;
        int maxEvaluations = 5000;
        int convergenceValue = 3;
        double initialConvergenceCount = 0.25;
        double preservedPopulation = 0.05;
        double crossoverProbability = 1.0;
        double mutationProbability = 0.35;
        HUXCrossover crossover({{"probability", &crossoverProbability}});
        BitFlipMutation mutation({{"probability", &mutationProbability}});
        RandomSelection selection;
        MOCHC algorithm(new ZDT5());
        algorithm.setInputParameter("populationSize", &populationSize);
        algorithm.setInputParameter("maxEvaluations", &maxEvaluations);
        algorithm.setInputParameter("convergenceValue", &convergenceValue);
        algorithm.setInputParameter("initialConvergenceCount", &initialConvergenceCount);
        algorithm.setInputParameter("preservedPopulation", &preservedPopulation);
        algorithm.addOperator("mutation", &mutation);
        algorithm.addOperator("crossover", &crossover);
        algorithm.addOperator("parentSelection", &selection);
        testing::internal::CaptureStdout();
        std::unique_ptr<SolutionSet> result(algorithm.execute());
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(result->size(), 50);
        double bestG = 1e9, minF1 = 1e9, maxF1 = 0;
        for (int i = 0; i < result->size(); ++i) {
            const double f1 = result->get(i)->getObjective(0);
            const double g = f1 * result->get(i)->getObjective(1);
            bestG = std::min(bestG, g);
            minF1 = std::min(minF1, f1);
            maxF1 = std::max(maxF1, f1);
        }
        EXPECT_LE(bestG, 24.0) << "seed " << seed;
        EXPECT_GE(maxF1 - minF1, 12.0) << "seed " << seed;
    }
}
}  // namespace
