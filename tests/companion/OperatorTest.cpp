/*
 * Tests SBX crossover, polynomial mutation, the two binary tournaments, differential evolution
 * selection, and best and worst selection. Each operator is built from a map of parameter names to
 * untyped pointers, and its execute method returns void pointers that the tests cast back. Arrays
 * and objects returned by new are freed here. Randomness is fixed in one of two ways:
 * PseudoRandom::setSeed for statistical checks, or PseudoRandom::Script, which feeds exact values
 * so each draw can be traced. Death tests expect a missing parameter, an empty set or too small a
 * set to end the process with one stderr line.
 */
#include <BestSolutionSelection.h>
#include <BinaryTournament.h>
#include <BinaryTournament2.h>
#include <DifferentialEvolutionSelection.h>
#include <ObjectiveComparator.h>
#include <PolynomialMutation.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <WorstSolutionSelection.h>
#include <XReal.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {
using kovatest::point;
using Parameters = std::map<std::string, void*>;

// The map holds addresses of the caller's locals, and the SBX test below expects the value to be
// read when the operator is built.
Parameters probabilityAndIndex(double* probability, double* index) {
    return {{"probability", probability}, {"distributionIndex", index}};
}

TEST(SBXCrossoverTest, ChildrenStayWithinTheBounds) {
    // The loops below read 20 variables and check them against the bounds [-1, 3].
    kovatest::IdentityProblem problem(20, 2, -1.0, 3.0);
    double probability = 1.0;
    double index = 20.0;
    SBXCrossover crossover(probabilityAndIndex(&probability, &index));
    // A fixed seed makes the count of changed variables reproducible.
    PseudoRandom::setSeed(17);
    int changes = 0;
    for (int trial = 0; trial < 50; ++trial) {
        Solution a(&problem);
        Solution b(&problem);
        Solution* parents[2] = {&a, &b};
        // execute returns a new array of two new Solutions, and all three are deleted below.
        Solution** children = static_cast<Solution**>(crossover.execute(parents));
        XReal x1(&a), c1(children[0]), c2(children[1]);
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(c1.getValue(i) >= -1.0 && c1.getValue(i) <= 3.0);
            ASSERT_TRUE(c2.getValue(i) >= -1.0 && c2.getValue(i) <= 3.0);
            // A variable counts as crossed only when both children differ from the first parent;
            // over 50 trials of 20 variables there are 1000 variables, so about 500 are expected.
            changes += c1.getValue(i) != x1.getValue(i) && c2.getValue(i) != x1.getValue(i);
        }
        delete children[0];
        delete children[1];
        delete[] children;
    }
    // About half the variables cross (draw below 0.5).
    EXPECT_GT(changes, 400);
    EXPECT_LT(changes, 600);
}

// Parents take random values in [0, 1) while the bounds are ±1e6, so clipping never applies.
TEST(SBXCrossoverTest, FarBoundsGiveChildrenSymmetricAroundTheParentsMidpoint) {
    // With the bounds far away both sides spread alike, as unbounded SBX does.
    kovatest::IdentityProblem problem(10, 2, -1e6, 1e6);
    double probability = 1.0;
    double index = 5.0;
    SBXCrossover crossover(probabilityAndIndex(&probability, &index));
    PseudoRandom::setSeed(18);
    for (int trial = 0; trial < 20; ++trial) {
        Solution a(&problem);
        Solution b(&problem);
        XReal x1(&a), x2(&b);
        for (int i = 0; i < 10; ++i) {
            x1.setValue(i, PseudoRandom::randDouble());
            x2.setValue(i, PseudoRandom::randDouble());
        }
        Solution* parents[2] = {&a, &b};
        Solution** children = static_cast<Solution**>(crossover.execute(parents));
        XReal c1(children[0]), c2(children[1]);
        for (int i = 0; i < 10; ++i) {
            // The children's sum equals the parents' sum, so the children sit symmetrically around
            // the parents' midpoint.
            ASSERT_NEAR(c1.getValue(i) + c2.getValue(i), x1.getValue(i) + x2.getValue(i), 1e-12);
        }
        delete children[0];
        delete children[1];
        delete[] children;
    }
}

TEST(SBXCrossoverTest, ProbabilityIsCopiedWhenBuiltAndZeroCopiesTheParents) {
    kovatest::IdentityProblem problem(3, 2);
    double probability = 0.0;
    SBXCrossover crossover({{"probability", &probability}});
    // Changing the local after construction has no effect, because the operator already read 0.
    probability = 1.0;  // no effect: the operator copied 0
    Solution a(&problem);
    Solution b(&problem);
    Solution* parents[2] = {&a, &b};
    // Only one scripted value is supplied, so a probability of 0 must make one draw and then no
    // per-variable draws; a second draw would exhaust the script and end the process.
    PseudoRandom::Script script({0.5});  // the crossover draw, and nothing else
    Solution** children = static_cast<Solution**>(crossover.execute(parents));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(XReal(children[0]).getValue(i), XReal(&a).getValue(i));
        EXPECT_EQ(XReal(children[1]).getValue(i), XReal(&b).getValue(i));
    }
    // The children are new Solutions carrying the parents' values, not the parents themselves.
    EXPECT_NE(children[0], &a);
    delete children[0];
    delete children[1];
    delete[] children;
}

TEST(PolynomialMutationTest, ExtremeStepDrawsReachTheBoundsAndTheMiddleDrawKeepsTheValue) {
    // All three variables start at 4 inside [0, 10]; a step down reaches 0 and a step up reaches
    // 10.
    kovatest::IdentityProblem problem(3, 1, 0.0, 10.0);
    double probability = 1.0;
    double index = 20.0;
    PolynomialMutation mutation(probabilityAndIndex(&probability, &index));
    Solution solution(&problem);
    XReal x(&solution);
    x.setValue(0, 4.0);
    x.setValue(1, 4.0);
    x.setValue(2, 4.0);
    // The largest double below 1, the highest value a Script accepts.
    const double largest = std::nextafter(1.0, 0.0);
    // Per variable: the selection draw, then the step draw (0: full step down; 0.5: no step).
    PseudoRandom::Script script({0.0, 0.0, 0.0, 0.5, 0.0, largest});
    // Mutation changes the solution in place and returns the same pointer.
    EXPECT_EQ(mutation.execute(&solution), &solution);
    EXPECT_NEAR(x.getValue(0), 0.0, 1e-12);
    // Exact equality: a step draw of 0.5 leaves the value unchanged bit for bit.
    EXPECT_EQ(x.getValue(1), 4.0);
    EXPECT_NEAR(x.getValue(2), 10.0, 1e-7);  // the step draw is 2^-53 short of 1
}

TEST(PolynomialMutationTest, ZeroProbabilityDrawsOncePerVariableAndChangesNothing) {
    kovatest::IdentityProblem problem(2, 1);
    double probability = 0.0;
    PolynomialMutation mutation({{"probability", &probability}});
    Solution solution(&problem);
    const double before = XReal(&solution).getValue(1);
    // Two variables take two values: one selection draw each and no step draw, which remaining()
    // == 0 confirms.
    PseudoRandom::Script script({0.0, 0.3});
    mutation.execute(&solution);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(XReal(&solution).getValue(1), before);
}

// The patterns are anchored, so the whole stderr output must be exactly that one line.
TEST(VariationOperatorDeathTest, MissingProbabilityEndsTheProcess) {
    EXPECT_FATAL_ON_STDERR(SBXCrossover({}), "^SBXCrossover: parameter \"probability\" is not set\n$");
    EXPECT_FATAL_ON_STDERR(PolynomialMutation({}), "^PolynomialMutation: parameter \"probability\" is not set\n$");
}

// (1, 1) dominates (2, 2), so once the two indices are drawn no further draw is needed.
TEST(BinaryTournamentTest, DominatingMemberWinsAndTiesAreDrawn) {
    SolutionSet set;
    set.add(point({1, 1}));
    set.add(point({2, 2}));
    BinaryTournament tournament({});
    // Draws: index 1, index 0; the dominance decides, no tie draw.
    PseudoRandom::Script script({0.75, 0.25});
    EXPECT_EQ(tournament.execute(&set), set.get(0));
    SolutionSet trade;
    trade.add(point({1, 2}));
    trade.add(point({2, 1}));
    // The second index repeats the first and is drawn again; the tie draw 0.7 picks the second.
    PseudoRandom::Script tie({0.25, 0.25, 0.75, 0.7});
    EXPECT_EQ(tournament.execute(&trade), trade.get(1));
    // All four values are consumed: two index draws, one redraw and the tie draw.
    EXPECT_EQ(tie.remaining(), 0);
}

// Neither member dominates the other, but the comparator on objective 1 prefers the second,
// because 0 < 9.
TEST(BinaryTournamentTest, UsesTheComparatorItIsGiven) {
    SolutionSet set;
    set.add(point({1, 9}));
    set.add(point({2, 0}));
    ObjectiveComparator bySecond(1);
    BinaryTournament tournament({{"comparator", &bySecond}});
    PseudoRandom::Script script({0.25, 0.75});
    EXPECT_EQ(tournament.execute(&set), set.get(1));
}

// The points (i, -i) trade off against one another, and member i gets crowding distance i.
TEST(BinaryTournament2Test, EveryMemberEntersOneTournamentPerRound) {
    // Mutually non-dominated members; the larger crowding distance wins a tournament.
    SolutionSet set;
    for (int i = 0; i < 6; ++i) {
        set.add(point({double(i), double(-i)}));
        set.get(i)->setCrowdingDistance(i);
    }
    BinaryTournament2 tournament({});
    PseudoRandom::setSeed(8);
    for (int round = 0; round < 20; ++round) {
        std::set<Solution*> winners;
        // Three calls make one round, and the loop expects every round to start a new permutation
        // of the six members.
        for (int k = 0; k < 3; ++k) {
            winners.insert(static_cast<Solution*>(tournament.execute(&set)));
        }
        // Three tournaments over a permutation of six meet six different members.
        ASSERT_EQ(winners.size(), 3u);
        ASSERT_EQ(winners.count(set.get(0)), 0u);  // the least crowded loses every meeting
        // Member 5 has the largest crowding distance, so it wins whichever member it meets.
        ASSERT_EQ(winners.count(set.get(5)), 1u);
    }
}

TEST(SelectionDeathTest, EmptySetsAndMissingComparatorsEndTheProcess) {
    SolutionSet empty;
    EXPECT_FATAL_ON_STDERR(BinaryTournament({}).execute(&empty),
                           "^BinaryTournament.execute: the solution set is empty\n$");
    EXPECT_FATAL_ON_STDERR(BinaryTournament2({}).execute(&empty),
                           "^BinaryTournament2.execute: the solution set is empty\n$");
    EXPECT_FATAL_ON_STDERR(BestSolutionSelection({}),
                           "^BestSolutionSelection: parameter \"comparator\" is not set\n$");
    EXPECT_FATAL_ON_STDERR(WorstSolutionSelection({}),
                           "^WorstSolutionSelection: parameter \"comparator\" is not set\n$");
    int index = 0;
    SolutionSet three;
    for (int i = 0; i < 3; ++i) {
        three.add(point({0}));
    }
    // DE selection takes the set and a pointer to the current index as a two-element argument
    // array.
    void* arguments[2] = {&three, &index};
    EXPECT_FATAL_ON_STDERR(DifferentialEvolutionSelection().execute(arguments),
                           "^DifferentialEvolutionSelection.execute: the solution set must hold at least 4 "
                           "solutions\n$");
}

// Four members is the smallest set accepted; index 2 is the current one and must not be returned.
TEST(DifferentialEvolutionSelectionTest, GivesThreeDistinctMembersOtherThanTheCurrent) {
    SolutionSet set;
    for (int i = 0; i < 4; ++i) {
        set.add(point({double(i)}));
    }
    int index = 2;
    void* arguments[2] = {&set, &index};
    using Script = PseudoRandom::Script;
    // Draws 2 (the current, redrawn), 3, 3 (repeat, redrawn), 0, 1.
    Script script({Script::forInt(2, 0, 3), Script::forInt(3, 0, 3), Script::forInt(3, 0, 3), Script::forInt(0, 0, 3),
                   Script::forInt(1, 0, 3)});
    // Only the returned array is freed, because the three Solutions still belong to the set.
    Solution** parents = static_cast<Solution**>(DifferentialEvolutionSelection().execute(arguments));
    EXPECT_EQ(parents[0], set.get(3));
    EXPECT_EQ(parents[1], set.get(0));
    EXPECT_EQ(parents[2], set.get(1));
    delete[] parents;
}

TEST(BestWorstSelectionTest, GiveTheIndexUnderTheComparator) {
    SolutionSet set;
    // Values 1 and 3 each appear twice, so the expected indices show how ties are resolved.
    for (double v : {2.0, 1.0, 3.0, 1.0, 3.0}) {
        set.add(point({v}));
    }
    ObjectiveComparator comparator(0);
    BestSolutionSelection best({{"comparator", &comparator}});
    WorstSolutionSelection worst({{"comparator", &comparator}});
    // Each call returns a new int, which unique_ptr takes ownership of.
    std::unique_ptr<int> bestIndex(static_cast<int*>(best.execute(&set)));
    std::unique_ptr<int> worstIndex(static_cast<int*>(worst.execute(&set)));
    // Best keeps the first of the two 1s (index 1, not 3), and worst takes the last of the two 3s
    // (index 4, not 2).
    EXPECT_EQ(*bestIndex, 1);
    EXPECT_EQ(*worstIndex, 4);
    SolutionSet empty;
    std::unique_ptr<int> none(static_cast<int*>(best.execute(&empty)));
    // An empty set gives -1 rather than an error.
    EXPECT_EQ(*none, -1);
}
}  // namespace
