/*
 * Tests the Algorithm base class through ProbeAlgorithm, whose execute calls the same require
 * helpers a real algorithm would and whose accessors show whether a key exists in its maps. The
 * tests cover how unset keys read, what the algorithm owns and deletes, and the exact one-line
 * message on standard error for each missing requirement.
 */
#include "optimisation/core/Algorithm.h"
#include "optimisation/core/Operator.h"

#include <SolutionSet.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// An algorithm that shows its maps and reads what a real one would require.
class ProbeAlgorithm : public Algorithm {
public:
    using Algorithm::Algorithm;
    SolutionSet* execute() override {
        // Each require helper takes the caller's name as its message prefix; when every
        // requirement is met, execute returns an empty set.
        requireProblem("Probe.execute");
        requireIntInput("Probe.execute", "populationSize");
        requireDoubleInput("Probe.execute", "offset");
        requireOperator("Probe.execute", "crossover");
        return new SolutionSet();
    }
    // count tells a key stored with a null value apart from one never touched, which the getters
    // alone cannot do.
    bool hasInput(const std::string& key) const { return inputParameters.count(key) == 1; }
    bool hasOperator(const std::string& key) const { return operators.count(key) == 1; }
};

class NoOperator : public Operator {
public:
    void* execute(void* object) override { return object; }
};

// A problem that reports its own deletion.
class WatchedProblem : public kovatest::IdentityProblem {
public:
    explicit WatchedProblem(bool* isDeleted) : IdentityProblem(1, 1), isDeleted(isDeleted) {}
    // Writes through the pointer when deleted, so the flag must outlive the problem.
    ~WatchedProblem() override { *isDeleted = true; }

private:
    bool* isDeleted;
};

TEST(AlgorithmTest, ReadingAnUnsetKeyInsertsItAsNull) {
    ProbeAlgorithm algorithm(nullptr);
    EXPECT_FALSE(algorithm.hasInput("populationSize"));
    // Reading an unset key returns null and also leaves the key in the map with a null value.
    EXPECT_EQ(algorithm.getInputParameter("populationSize"), nullptr);
    EXPECT_TRUE(algorithm.hasInput("populationSize"));
    int first = 1;
    int second = 2;
    algorithm.setInputParameter("populationSize", &first);
    algorithm.setInputParameter("populationSize", &second);
    // The second set replaces the first pointer.
    EXPECT_EQ(algorithm.getInputParameter("populationSize"), &second);

    EXPECT_EQ(algorithm.getOperator("mutation"), nullptr);
    EXPECT_TRUE(algorithm.hasOperator("mutation"));
    NoOperator op;
    algorithm.addOperator("mutation", &op);
    EXPECT_EQ(algorithm.getOperator("mutation"), &op);

    EXPECT_EQ(algorithm.getOutputParameter("front"), nullptr);
    algorithm.setOutputParameter("front", &first);
    EXPECT_EQ(algorithm.getOutputParameter("front"), &first);
}

TEST(AlgorithmTest, OwnsItsProblemButNotItsOperatorsOrValues) {
    bool isDeleted = false;
    NoOperator op;
    int value = 3;
    {
        ProbeAlgorithm algorithm(new WatchedProblem(&isDeleted));
        algorithm.addOperator("crossover", &op);
        algorithm.setInputParameter("populationSize", &value);
        EXPECT_FALSE(isDeleted);
    }
    // Leaving the scope destroyed the algorithm, and the algorithm deleted its problem.
    EXPECT_TRUE(isDeleted);
    // The operator and the value were stored only as pointers, so both remain usable after the
    // algorithm is gone.
    EXPECT_EQ(op.execute(&value), &value);  // still alive
    ProbeAlgorithm withoutProblem(nullptr);  // deletes nothing but its maps
}

struct RequirementCase {
    std::string name;
    bool hasProblem, hasPopulation, hasOffset, hasCrossover;
    std::string message;
};

class AlgorithmDeathTest : public ::testing::TestWithParam<RequirementCase> {};

TEST_P(AlgorithmDeathTest, MissingRequirementEndsTheProcess) {
    const RequirementCase& c = GetParam();
    ProbeAlgorithm algorithm(c.hasProblem ? new kovatest::IdentityProblem(1, 1) : nullptr);
    int populationSize = 10;
    double offset = 0.5;
    NoOperator crossover;
    if (c.hasPopulation) algorithm.setInputParameter("populationSize", &populationSize);
    if (c.hasOffset) algorithm.setInputParameter("offset", &offset);
    if (c.hasCrossover) algorithm.addOperator("crossover", &crossover);
    // Each case lacks exactly one requirement, and the anchored regex requires that message to be
    // the only line on standard error.
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlgorithmDeathTest, ::testing::ValuesIn(std::vector<RequirementCase>{
    {"noProblem", false, true, true, true, "^Probe.execute: no problem to solve\n$"},
    {"noInt", true, false, true, true, "^Probe.execute: input parameter \"populationSize\" is not set\n$"},
    {"noDouble", true, true, false, true, "^Probe.execute: input parameter \"offset\" is not set\n$"},
    {"noOperator", true, true, true, false, "^Probe.execute: operator \"crossover\" is not set\n$"},
}), [](const auto& info) { return info.param.name; });

TEST(AlgorithmDeathTest, ValueSetToNullCountsAsMissing) {
    ProbeAlgorithm algorithm(new kovatest::IdentityProblem(1, 1));
    // A key that is present but null fails the same way as the noInt case, where the key was never
    // set.
    algorithm.setInputParameter("populationSize", nullptr);
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), "^Probe.execute: input parameter \"populationSize\" is not set\n$");
}
}  // namespace
