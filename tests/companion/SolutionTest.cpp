/*
 * Tests for Solution, SolutionSet and NonDominatedSolutionList: how a solution draws one value per
 * variable from its problem, how copies stay deep whatever order they are read, written and
 * deleted in (including across threads), and how sets own, order, join, filter and print their
 * members. A counting variable type, plugged in through CountedProblem, tracks live variables so
 * the ownership test can see which set operations delete a member. Scripted draws fix variable
 * values where a test compares exact numbers, and setSeed makes the other runs repeatable. The
 * death tests expect the process to end with a one-line message on standard error.
 */
#include <Binary.h>
#include <BinarySolutionType.h>
#include <NonDominatedSolutionList.h>
#include <ObjectiveComparator.h>
#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <SolutionType.h>
#include <Variable.h>

#include "tests/support/Fatal.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
using kovatest::point;

// A variable that counts how many of its kind are alive, to check who deletes solutions.
int liveVariables = 0;

// Each instance raises liveVariables when built and lowers it when destroyed, so the counter
// equals the counted variables not yet deleted; deepCopy builds a fresh counted one, so copies are
// counted too.
class CountedVariable : public Variable {
public:
    CountedVariable() { ++liveVariables; }
    ~CountedVariable() override { --liveVariables; }
    Variable* deepCopy() override { return new CountedVariable(); }
    double getValue() override { return 0.0; }
    void setValue(double) override {}
    double getLowerBound() override { return 0.0; }
    double getUpperBound() override { return 0.0; }
    std::string toString() override { return "c"; }
};

class CountedType : public SolutionType {
public:
    // Makes one CountedVariable per problem variable; the caller takes the array and its
    // variables.
    Variable** createVariables(Problem* problem) override {
        Variable** variables = new Variable*[problem->getNumberOfVariables()];
        for (int i = 0; i < problem->getNumberOfVariables(); ++i) {
            variables[i] = new CountedVariable();
        }
        return variables;
    }
};

class CountedProblem : public kovatest::IdentityProblem {
public:
    // One variable and one objective, with the solution type replaced, so each solution built from
    // this problem adds exactly one to liveVariables.
    CountedProblem() : IdentityProblem(1, 1) { solutionType.reset(new CountedType()); }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script feeds the draws 0.0, 0.5 and 0.75 in order, and each value comes out as lower + draw
// * (upper - lower): with limits -1 and 1, 0.75 gives -1 + 0.75 * 2 = 0.5. Objectives start at
// zero.
TEST(SolutionTest, NewSolutionDrawsOneValuePerVariableInsideTheLimits) {
    kovatest::IdentityProblem problem(3, 2, -1.0, 1.0);
    PseudoRandom::Script script({0.0, 0.5, 0.75});
    Solution solution(&problem);
    Variable** x = solution.getDecisionVariables();
    EXPECT_EQ(x[0]->getValue(), -1.0);
    EXPECT_EQ(x[1]->getValue(), 0.0);
    EXPECT_EQ(x[2]->getValue(), 0.5);
    EXPECT_EQ(solution.getNumberOfObjectives(), 2);
    EXPECT_EQ(solution.getObjective(1), 0.0);
}

// The second copy is made from the first, so every field must survive two hops; afterwards the
// first copy's writes must not reach the original.
TEST(SolutionTest, CopyCarriesEveryFieldAndIsIndependent) {
    kovatest::IdentityProblem problem(2, 2);
    PseudoRandom::setSeed(5);
    Solution original(&problem);
    original.setObjective(0, 3.0);
    original.setCrowdingDistance(1.5);
    original.setRank(4);
    original.setOverallConstraintViolation(0.25);
    original.setNumberOfViolatedConstraints(2);
    Solution copy(&original);
    Solution copyOfCopy(&copy);
    for (Solution* s : {&copy, &copyOfCopy}) {
        EXPECT_EQ(s->getObjective(0), 3.0);
        EXPECT_EQ(s->getCrowdingDistance(), 1.5);
        EXPECT_EQ(s->getRank(), 4);
        EXPECT_EQ(s->getOverallConstraintViolation(), 0.25);
        EXPECT_EQ(s->getNumberOfViolatedConstraints(), 2);
        EXPECT_EQ(s->getDecisionVariables()[1]->getValue(), original.getDecisionVariables()[1]->getValue());
        EXPECT_EQ(s->getDecisionVariables()[1]->getUpperBound(), 1.0);
    }
    copy.getDecisionVariables()[0]->setValue(0.125);
    copy.setObjective(0, 9.0);
    EXPECT_NE(original.getDecisionVariables()[0]->getValue(), 0.125);
    EXPECT_EQ(original.getObjective(0), 3.0);
}

// Copies made before anyone asked for the variables: each sees only its own writes, whichever is
// written first and whichever is deleted first (the sanitizer build reports a block freed too early
// or twice).
TEST(SolutionTest, CopiesOfAnUnreadSolutionStayDeep) {
    kovatest::IdentityProblem problem(3, 1);
    // Each pass rotates which member is written first and deleted first: order 1 writes and
    // deletes copy, then copyOfCopy, then original.
    for (int order = 0; order < 3; ++order) {
        PseudoRandom::setSeed(7);
        Solution* original = new Solution(&problem);
        Solution* copy = new Solution(original);
        Solution* copyOfCopy = new Solution(copy);
        Solution* members[] = {original, copy, copyOfCopy};
        // This read is the first access to any variables, and it comes after both copies exist.
        const double drawn = original->getDecisionVariables()[2]->getValue();
        for (int k = 0; k < 3; ++k) {
            // Whatever the write order, member m always gets 10 + m, so the check below can expect
            // 10 + k by position.
            members[(order + k) % 3]->getDecisionVariables()[2]->setValue(10.0 + (order + k) % 3);
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(members[k]->getDecisionVariables()[2]->getValue(), 10.0 + k) << order;
            EXPECT_EQ(members[k]->getDecisionVariables()[1]->getUpperBound(), 1.0) << order;
        }
        // The first draw stays below the default upper bound of 1.0 checked above.
        EXPECT_LT(drawn, 1.0);
        // The same rotation decides the order of deletion.
        for (int k = 0; k < 3; ++k) {
            delete members[(order + k) % 3];
        }
    }
}

// The original's variable array is fetched before copying, so a later write through that pointer
// must show only in the original.
TEST(SolutionTest, VariablesTakenBeforeACopyDoNotReachIt) {
    kovatest::IdentityProblem problem(2, 1);
    Solution original(&problem);
    Variable** variables = original.getDecisionVariables();
    Solution copy(&original);
    Solution copyOfCopy(&copy);
    const double copied = copy.getDecisionVariables()[0]->getValue();
    variables[0]->setValue(copied + 1.0);
    EXPECT_EQ(copy.getDecisionVariables()[0]->getValue(), copied);
    EXPECT_EQ(copyOfCopy.getDecisionVariables()[0]->getValue(), copied);
    EXPECT_EQ(original.getDecisionVariables()[0]->getValue(), copied + 1.0);
}

// Threads copy one solution that nobody has read, change their copies and delete them in any
// order; the ThreadSanitizer build reports a race on anything the copies hold in common.
TEST(SolutionTest, CopiesOnSeveralThreadsShareNothingThatOneChanges) {
    kovatest::IdentityProblem problem(4, 1);
    // Created but never read before the threads copy it.
    Solution* original = new Solution(&problem);
    // Made on the main thread before the threads start, this copy supplies the drawn value for the
    // final checks.
    Solution reference(original);
    std::vector<std::thread> threads;
    std::vector<double> seen(4);
    for (int t = 0; t < 4; ++t) {
        // Each thread has its own vector of 50 copies and writes only its own slot of seen.
        threads.emplace_back([&, t] {
            std::vector<Solution*> copies;
            for (int k = 0; k < 50; ++k) {
                copies.push_back(new Solution(original));
            }
            // Thread t writes only copy t; copy t + 1 keeps the drawn value, so seen[t] must be 5
            // + t plus that value.
            copies[t]->getDecisionVariables()[1]->setValue(5.0 + t);
            seen[t] = copies[t]->getDecisionVariables()[1]->getValue() + copies[t + 1]->getDecisionVariables()[1]->getValue();
            for (Solution* copy : copies) {
                delete copy;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double value = reference.getDecisionVariables()[1]->getValue();
    EXPECT_EQ(original->getDecisionVariables()[1]->getValue(), value);
    delete original;
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(seen[t], 5.0 + t + value) << t;
    }
}

// Reading a solution, or copying it, changes nothing in it: any number of threads may do both at
// once while copies of it live (the sanitizer builds report a block freed under a copy, or a race).
TEST(SolutionTest, ThreadsReadAndCopyOneSolutionAtOnce) {
    kovatest::IdentityProblem problem(3, 2);
    PseudoRandom::setSeed(11);
    constexpr int rounds = 2000;
    std::vector<Solution*> originals, earlyCopies;
    // Each early copy exists before anything reads its original and stays alive while the threads
    // copy and read that original.
    for (int r = 0; r < rounds; ++r) {
        originals.push_back(new Solution(&problem));
        earlyCopies.push_back(new Solution(originals.back()));
    }
    std::vector<double> sums(4, 0.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread writes only sums[t], and all of them read the same originals at once.
        threads.emplace_back([&, t] {
            for (Solution* original : originals) {
                Solution copy(original);
                // Each term is a variable read from the original minus the same variable read from
                // a fresh copy, so the sum stays exactly 0 only if every copy matches.
                sums[t] += original->getDecisionVariables()[t % 3]->getValue() - copy.getDecisionVariables()[t % 3]->getValue();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(sums, std::vector<double>(4, 0.0));
    // Each original is deleted before its early copy is read, which checks that the copy relies on
    // nothing the original frees.
    for (int r = 0; r < rounds; ++r) {
        const double value = originals[r]->getDecisionVariables()[2]->getValue();
        delete originals[r];
        EXPECT_EQ(earlyCopies[r]->getDecisionVariables()[2]->getValue(), value) << r;
        delete earlyCopies[r];
    }
}

// A solution's memory may be one that a solution of the same size gave back: nothing of that one
// shows in the new one.
TEST(SolutionTest, ANewSolutionKeepsNothingOfTheOneBefore) {
    kovatest::IdentityProblem problem(2, 2);
    // Both constructors are tried; the one from an objective count makes no variables.
    const std::vector<std::pair<const char*, std::function<Solution*()>>> makers = {
        {"from a problem", [&] { return new Solution(&problem); }},
        {"from an objective count", [] { return new Solution(2); }},
    };
    for (const auto& [how, make] : makers) {
        Solution* before = make();
        before->setObjective(1, 3.0);
        before->setRank(7);
        before->setCrowdingDistance(2.5);
        before->setOverallConstraintViolation(-1.0);
        before->setNumberOfViolatedConstraints(4);
        // Making a solution of the same size right after deleting one lets the allocator hand back
        // the same block; every field set above must read zero again.
        delete before;
        Solution* after = make();
        EXPECT_EQ(after->getObjective(1), 0.0) << how;
        EXPECT_EQ(after->getRank(), 0) << how;
        EXPECT_EQ(after->getCrowdingDistance(), 0.0) << how;
        EXPECT_EQ(after->getOverallConstraintViolation(), 0.0) << how;
        EXPECT_EQ(after->getNumberOfViolatedConstraints(), 0) << how;
        delete after;
    }
}

// However many objectives, every value lands in the solution and its copy, and nothing else moves
// (a solution keeps a few values in itself, more elsewhere; the sanitizers see no overflow inside
// one object).
TEST(SolutionTest, EveryObjectiveCountKeepsItsValuesAndTheVariables) {
    // Each count builds its own problem, and the value of the last variable is read before any
    // objective is written, so a write that spills over would change it.
    for (int objectives = 1; objectives <= 7; ++objectives) {
        kovatest::IdentityProblem problem(3, objectives);
        Solution original(&problem);
        const double last = original.getDecisionVariables()[2]->getValue();
        for (int i = 0; i < objectives; ++i) {
            original.setObjective(i, 100.0 + i);
        }
        Solution copy(&original);
        for (Solution* s : {&original, &copy}) {
            // ASSERT stops a pass with the wrong counts before the loops below index past them.
            ASSERT_EQ(s->getNumberOfVariables(), 3) << objectives;
            ASSERT_EQ(s->getNumberOfObjectives(), objectives);
            EXPECT_EQ(s->getDecisionVariables()[2]->getValue(), last) << objectives;
            for (int i = 0; i < objectives; ++i) {
                EXPECT_EQ(s->getObjective(i), 100.0 + i) << objectives;
            }
        }
    }
}

TEST(SolutionTest, BinaryCopyKeepsTheBits) {
    class BitsProblem : public kovatest::IdentityProblem {
    public:
        // Variable 0 gets three bits and variable 1 gets four, so the copy's second variable must
        // be a four-bit Binary with the same bit string.
        BitsProblem() : IdentityProblem(2, 1) {
            length = {3, 4};
            solutionType.reset(new BinarySolutionType());
        }
    } problem;
    Solution solution(&problem);
    Solution copy(&solution);
    // The cast relies on BinarySolutionType building Binary variables.
    Binary* bits = static_cast<Binary*>(copy.getDecisionVariables()[1]);
    EXPECT_EQ(bits->getNumberOfBits(), 4);
    EXPECT_EQ(bits->toString(), solution.getDecisionVariables()[1]->toString());
}

TEST(SolutionTest, SolutionFromAnObjectiveCountHasNoVariables) {
    Solution solution(3);
    EXPECT_EQ(solution.getNumberOfVariables(), 0);
    EXPECT_EQ(solution.getObjectives(), std::vector<double>(3, 0.0));
}

// Index 2 is one past the last of two objectives and -1 is below the first; each must end the
// process with a message naming the method and the index, as must a null problem.
TEST(SolutionDeathTest, ObjectiveIndexOutsideTheObjectivesEndsTheProcess) {
    Solution solution(2);
    EXPECT_FATAL_ON_STDERR(solution.getObjective(2), "^Solution.getObjective: index value \\(2\\) invalid\n$");
    EXPECT_FATAL_ON_STDERR(solution.setObjective(-1, 0.0), "^Solution.setObjective: index value \\(-1\\) invalid\n$");
    EXPECT_FATAL_ON_STDERR(Solution(static_cast<Problem*>(nullptr)),
                           "^Solution: no problem to create the variables from\n$");
}

#if defined(__SANITIZE_ADDRESS__) && !defined(KOVA_SOLUTION_CACHES_ON)
// Regression: a build directory configured without sanitizers and then with them, or given
// -fsanitize=address by its compiler flags, kept the solutions' memory for later, and a read of a
// deleted solution drew no report. Under AddressSanitizer solutions give their memory back whole.
TEST(SolutionDeathTest, AReadOfADeletedSolutionIsReported) {
    // The read through the deleted pointer must be caught as a heap use after free; volatile keeps
    // the compiler from dropping the load.
    kovatest::IdentityProblem problem(2, 2);
    EXPECT_DEATH(
        {
            Solution* solution = new Solution(&problem);
            delete solution;
            volatile double objective = solution->getObjective(0);
            (void)objective;
        },
        "heap-use-after-free");
}
#endif

TEST(SolutionSetTest, OwnershipOfAddRemoveReplaceClearAndDestructor) {
    // The counts below are absolute, so no other test may leave counted variables alive. Trace: 3
    // after the adds, 2 once the caller deletes the removed one, 3 then 2 through replace, still 2
    // after clear, 1 once dropped is deleted, and 0 after the set is destroyed.
    CountedProblem problem;
    {
        SolutionSet set(2);
        set.add(new Solution(&problem));
        set.add(new Solution(&problem));
        set.add(new Solution(&problem));  // past the capacity: the set grows
        EXPECT_EQ(set.size(), 3);
        Solution* taken = set.get(0);
        set.remove(0);  // not deleted: the caller owns it now
        EXPECT_EQ(liveVariables, 3);
        delete taken;
        set.replace(0, new Solution(&problem));  // the displaced member is deleted
        EXPECT_EQ(liveVariables, 2);
        Solution* kept = set.get(0);
        Solution* dropped = set.get(1);
        set.clear();  // deletes nothing
        EXPECT_EQ(liveVariables, 2);
        delete dropped;
        set.add(kept);
        EXPECT_EQ(liveVariables, 1);
    }
    EXPECT_EQ(liveVariables, 0);  // the destructor deleted the member left
}

// join returns a new set holding copies, with a's members before b's; deleting it leaves a and b
// with their own members.
TEST(SolutionSetTest, JoinHoldsCopiesOwnMembersFirst) {
    SolutionSet a;
    SolutionSet b;
    a.add(point({1}));
    b.add(point({2}));
    b.add(point({3}));
    SolutionSet* joined = a.join(&b);
    ASSERT_EQ(joined->size(), 3);
    EXPECT_EQ(joined->writeObjectivesToMatrix(), (std::vector<std::vector<double>>{{1}, {2}, {3}}));
    EXPECT_NE(joined->get(0), a.get(0));
    delete joined;
    EXPECT_EQ(a.size(), 1);
    EXPECT_EQ(b.size(), 2);
}

TEST(SolutionSetTest, SortIsStableAndTiesOfBestAndWorstAreFixed) {
    SolutionSet set;
    // Objective 0 is the key, objective 1 tells the members apart.
    for (std::vector<double> values : {std::vector<double>{2, 0}, {1, 1}, {2, 2}, {1, 3}, {3, 4}, {3, 5}}) {
        set.add(point(values));
    }
    // Lower values of objective 0 count as better: keys of 1 are best (indices 1 and 3) and keys
    // of 3 are worst (indices 4 and 5).
    ObjectiveComparator byFirst(0);
    EXPECT_EQ(set.indexBest(&byFirst), 1);    // the earliest of the best
    EXPECT_EQ(set.indexWorst(&byFirst), 5);   // the latest of the worst
    EXPECT_EQ(set.best(&byFirst)->getObjective(1), 1.0);
    EXPECT_EQ(set.worst(&byFirst)->getObjective(1), 5.0);
    // A stable sort keeps arrival order within a key: key 1 gives tags 1 then 3, key 2 gives 0
    // then 2, and key 3 gives 4 then 5.
    set.sort(&byFirst);
    std::vector<double> order;
    for (int i = 0; i < set.size(); ++i) {
        order.push_back(set.get(i)->getObjective(1));
    }
    EXPECT_EQ(order, (std::vector<double>{1, 3, 0, 2, 4, 5}));
    // On an empty set, best gives null and the index searches give -1.
    SolutionSet empty;
    EXPECT_EQ(empty.best(&byFirst), nullptr);
    EXPECT_EQ(empty.indexWorst(&byFirst), -1);
}

class SolutionSetFileTest : public kovatest::ScratchDir {};

TEST_F(SolutionSetFileTest, WritesObjectivesAndVariablesReplacingOrAppending) {
    kovatest::IdentityProblem problem(2, 2);
    SolutionSet set;
    // The two draws become the two variables over the default limits of 0 and 1, and after
    // evaluation the objectives read the same values.
    PseudoRandom::Script script({0.5, 0.25});
    set.add(new Solution(&problem));
    problem.evaluate(set.get(0));
    set.printObjectivesToFile("FUN");
    // The second write with the flag appends, giving two lines; VAR is written twice without it
    // and keeps one line, so by default the file is replaced.
    set.printObjectivesToFile("FUN", true);
    set.printVariablesToFile("VAR");
    set.printVariablesToFile("VAR");
    EXPECT_EQ(readFile("FUN"), "0.5 0.25\n0.5 0.25\n");
    EXPECT_EQ(readFile("VAR"), "0.5 0.25\n");
    testing::internal::CaptureStdout();
    set.printObjectives();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0.5 0.25\n");
}

TEST_F(SolutionSetFileTest, UnwritableFileIsReportedOnStandardError) {
    SolutionSet set;
    set.add(point({1}));
    testing::internal::CaptureStderr();
    // No directory named missing exists, so both opens fail; each failure adds one line to
    // standard error, and neither call ends the process.
    set.printObjectivesToFile("missing/FUN");
    set.printVariablesToFile("missing/VAR");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "SolutionSet.printObjectivesToFile: cannot open missing/FUN\n"
              "SolutionSet.printVariablesToFile: cannot open missing/VAR\n");
}

TEST(SolutionSetDeathTest, IndexOutsideTheSetAndNullMembersEndTheProcess) {
    SolutionSet set;
    set.add(point({1}));
    // Index 1 is past the only member, -1 is below zero, and a null pointer cannot be added.
    EXPECT_FATAL_ON_STDERR(set.get(1), "^SolutionSet.get: index value \\(1\\) invalid\n$");
    EXPECT_FATAL_ON_STDERR(set.remove(-1), "^SolutionSet.remove: index value \\(-1\\) invalid\n$");
    EXPECT_FATAL_ON_STDERR(set.add(nullptr), "^SolutionSet.add: null solution\n$");
}

TEST(NonDominatedSolutionListTest, KeepsOnlyMutuallyNonDominatedDistinctPoints) {
    NonDominatedSolutionList list;
    // Points are minimised: add returns false and deletes a point that a member dominates or
    // equals, and a point that dominates members deletes them. (3, 3) loses to (2, 2) on both
    // objectives, and (1, 1) dominates both (2, 2) and (1, 3).
    EXPECT_TRUE(list.add(point({2, 2})));
    EXPECT_TRUE(list.add(point({1, 3})));
    EXPECT_FALSE(list.add(point({3, 3})));  // dominated: deleted
    EXPECT_FALSE(list.add(point({1, 3})));  // duplicate: deleted
    EXPECT_TRUE(list.add(point({1, 1})));   // dominates both members, which are deleted
    EXPECT_TRUE(list.add(point({0, 5})));
    // The survivors keep their arrival order.
    EXPECT_EQ(list.writeObjectivesToMatrix(), (std::vector<std::vector<double>>{{1, 1}, {0, 5}}));
    SolutionSet* asSet = &list;
    // Called through the base class, add must still reject (2, 2), which (1, 1) dominates.
    EXPECT_FALSE(asSet->add(point({2, 2})));  // the rule holds through the base class too
}
}  // namespace
