/*
 * Tests the bit-string operators and random selection against scripted draws. PseudoRandom::Script
 * supplies the listed values in order, and remaining() shows whether each one was consumed, so
 * every test fixes both the result and the exact number of draws. The death test checks that each
 * operator ends the process with one exact line on standard error when a parameter, a set member
 * or a binary variable is missing.
 */
#include <Binary.h>
#include <BinarySolutionType.h>
#include <BitFlipMutation.h>
#include <HUXCrossover.h>
#include <Problem.h>
#include <PseudoRandom.h>
#include <RandomSelection.h>
#include <Solution.h>
#include <SolutionSet.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {
// One bit-string variable of four bits.
class FourBits : public Problem {
public:
    FourBits() : Problem("FourBits", 1, 1) {
        length[0] = 4;
        solutionType.reset(new BinarySolutionType());
    }
    void evaluate(Solution*) override {}
};

Solution* make(Problem& problem, const std::string& bits) {
    Solution* solution = new Solution(&problem);
    Binary* variable = static_cast<Binary*>(solution->getDecisionVariables()[0]);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        // Character i sets bit i, so "1100" sets bits 0 and 1; the expected strings assume bitsOf
        // prints them in the same order.
        variable->setIth(static_cast<int>(i), bits[i] == '1');
    }
    return solution;
}

std::string bitsOf(Solution* solution) {
    return solution->getDecisionVariables()[0]->toString();
}

struct HUXCase {
    std::string name;
    std::vector<double> draws;
    std::string first, second;
};

class HUXCrossoverCases : public ::testing::TestWithParam<HUXCase> {};

TEST_P(HUXCrossoverCases, ExchangesDifferingBitsThatWinTheirDraw) {
    const HUXCase& c = GetParam();
    FourBits problem;
    double probability = 0.5;
    HUXCrossover crossover({{"probability", &probability}});
    // The parents differ only in bits 1 and 2. The first draw decides whether they cross at all,
    // and a draw of 0.5, equal to the probability, leaves the children as copies (third case).
    std::unique_ptr<Solution> a(make(problem, "1100")), b(make(problem, "1010"));
    Solution* parents[2] = {a.get(), b.get()};
    PseudoRandom::Script script(c.draws);
    Solution** children = static_cast<Solution**>(crossover.execute(parents));
    // A leftover draw would mean the operator drew fewer values than the case expects.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(bitsOf(children[0]), c.first);
    EXPECT_EQ(bitsOf(children[1]), c.second);
    // The parents must stay as they were; the test owns both children and the array that holds
    // them.
    EXPECT_EQ(bitsOf(a.get()), "1100");
    EXPECT_EQ(bitsOf(b.get()), "1010");
    delete children[0];
    delete children[1];
    delete[] children;
}

INSTANTIATE_TEST_SUITE_P(Cases, HUXCrossoverCases, ::testing::ValuesIn(std::vector<HUXCase>{
    // Bits 1 and 2 differ; each takes one draw, equal bits take none.
    {"firstDifferingBitMoves", {0.2, 0.1, 0.9}, "1000", "1110"},
    {"bothDifferingBitsMove", {0.2, 0.4, 0.3}, "1010", "1100"},
    {"aboveTheProbabilityTheChildrenAreCopies", {0.5}, "1100", "1010"},
}), [](const auto& info) { return info.param.name; });

TEST(BitFlipMutationTest, FlipsTheBitsWhoseDrawIsBelowTheProbability) {
    FourBits problem;
    double probability = 0.5;
    BitFlipMutation mutation({{"probability", &probability}});
    std::unique_ptr<Solution> solution(make(problem, "0011"));
    // One draw per bit: 0.1 and 0.4 flip bits 0 and 2, while 0.5, equal to the probability, leaves
    // bit 3, so 0011 becomes 1001.
    PseudoRandom::Script script({0.1, 0.9, 0.4, 0.5});
    // Mutation changes its argument in place and returns it.
    EXPECT_EQ(mutation.execute(solution.get()), solution.get());
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(bitsOf(solution.get()), "1001");
}

TEST(RandomSelectionTest, GivesTheMemberOfOneDraw) {
    FourBits problem;
    SolutionSet set;
    for (const char* bits : {"0000", "0001", "0010", "0011"}) {
        set.add(make(problem, bits));
    }
    RandomSelection selection;
    // forInt(2, 0, 3) is the draw that makes an integer draw over 0..3 give 2; selection must
    // return the member itself, not a copy.
    PseudoRandom::Script script({PseudoRandom::Script::forInt(2, 0, 3)});
    EXPECT_EQ(selection.execute(&set), set.get(2));
    EXPECT_EQ(script.remaining(), 0);
}

TEST(BinaryOperatorDeathTest, MissingProbabilityEmptySetsAndRealVariablesEndTheProcess) {
    EXPECT_FATAL_ON_STDERR(HUXCrossover({}), kovatest::exactLine("HUXCrossover: parameter \"probability\" is not set"));
    EXPECT_FATAL_ON_STDERR(BitFlipMutation({}),
                           kovatest::exactLine("BitFlipMutation: parameter \"probability\" is not set"));
    SolutionSet empty;
    RandomSelection selection;
    EXPECT_FATAL_ON_STDERR(selection.execute(&empty),
                           kovatest::exactLine("RandomSelection.execute: the solution set is empty"));

    // A problem without binary variables: each operator is built with its probability set, and
    // only execute finds that variable 0 is not binary.
    kovatest::IdentityProblem real(2, 1);
    Solution a(&real), b(&real);
    Solution* parents[2] = {&a, &b};
    double probability = 1.0;
    HUXCrossover crossover({{"probability", &probability}});
    BitFlipMutation mutation({{"probability", &probability}});
    EXPECT_FATAL_ON_STDERR(crossover.execute(parents),
                           kovatest::exactLine("HUXCrossover.execute: variable 0 is not binary"));
    EXPECT_FATAL_ON_STDERR(mutation.execute(&a), kovatest::exactLine("BitFlipMutation.execute: variable 0 is not binary"));
}
}  // namespace
