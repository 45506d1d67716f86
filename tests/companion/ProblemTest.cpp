/*
 * Tests benchmark problems against hand-computed objective values, checks ZDT5's bit strings and
 * counting, and checks the problem factory's names, sizes and bounds. evaluateAt builds a
 * Solution, writes real values into its leading variables, evaluates it and copies out the
 * objectives; the ValueCase table feeds it. Problems come from factories as owning raw pointers,
 * which unique_ptr holds. Death tests expect an unknown name or an out-of-range bound index to end
 * the process with one stderr line.
 */
#include <Binary.h>
#include <DTLZ1.h>
#include <DTLZ2.h>
#include <LZ09_F1.h>
#include <LZ09_F2.h>
#include <LZ09_F9.h>
#include <ProblemFactory.h>
#include <Rastrigin.h>
#include <Rosenbrock.h>
#include <Solution.h>
#include <Sphere.h>
#include <ZDT1.h>
#include <ZDT2.h>
#include <ZDT3.h>
#include <ZDT4.h>
#include <ZDT5.h>
#include <ZDT6.h>

#include "tests/support/Fatal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// Evaluates problem at x (real variables) and gives the objectives.
std::vector<double> evaluateAt(Problem* problem, const std::vector<double>& x) {
    // Only the first x.size() variables are set, and the rest keep the values the Solution was
    // constructed with.
    Solution solution(problem);
    for (std::size_t i = 0; i < x.size(); ++i) {
        solution.getDecisionVariables()[i]->setValue(x[i]);
    }
    problem->evaluate(&solution);
    // The objectives are copied into a plain vector so whole results compare with ==.
    const ObjectiveValues objectives = solution.getObjectives();
    return {objectives.begin(), objectives.end()};
}

// x1 followed by count - 1 copies of rest.
std::vector<double> vectorOf(double x1, int count, double rest) {
    std::vector<double> x(count, rest);
    x[0] = x1;
    return x;
}

struct ValueCase {
    std::string name;
    // Returns a new problem, which the test takes ownership of.
    std::function<Problem*()> make;
    std::vector<double> x;
    std::vector<double> expected;
};

class ProblemValues : public ::testing::TestWithParam<ValueCase> {};

// For example, in zdt1OffFront g = 1 + 9·(0.5 + 0.5)/2 = 5.5 and f1 = 0, so f2 = 5.5·(1 −
// sqrt(0/5.5)) = 5.5; in zdt2Front g = 1, so f2 = 1 − 0.25² = 0.9375.
TEST_P(ProblemValues, MatchTheAnalyticValue) {
    const ValueCase& c = GetParam();
    std::unique_ptr<Problem> problem(c.make());
    const std::vector<double> f = evaluateAt(problem.get(), c.x);
    ASSERT_EQ(f.size(), c.expected.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        // The tolerance 1e-12 allows only rounding error, so the closed forms must match exactly
        // up to that error.
        EXPECT_NEAR(f[i], c.expected[i], 1e-12) << "objective " << i;
    }
}

// On the Pareto-optimal set (g = 1 or 0) the fronts have closed forms; off it, g is easy by hand.
INSTANTIATE_TEST_SUITE_P(Cases, ProblemValues, ::testing::ValuesIn(std::vector<ValueCase>{
    {"zdt1Front", [] { return new ZDT1(); }, vectorOf(0.25, 30, 0.0), {0.25, 0.5}},
    {"zdt1OffFront", [] { return new ZDT1(3); }, {0.0, 0.5, 0.5}, {0.0, 5.5}},
    {"zdt2Front", [] { return new ZDT2(); }, vectorOf(0.25, 30, 0.0), {0.25, 0.9375}},
    {"zdt3Front", [] { return new ZDT3(); }, vectorOf(0.25, 30, 0.0), {0.25, 0.25}},
    {"zdt4Front", [] { return new ZDT4(); }, vectorOf(0.25, 10, 0.0), {0.25, 0.5}},
    {"zdt4OffFront", [] { return new ZDT4(2); }, {0.0, 1.0}, {0.0, 2.0}},
    {"zdt6Front", [] { return new ZDT6(); }, vectorOf(1.0 / 12.0, 10, 0.0),
        {1.0 - std::exp(-1.0 / 3.0), 1.0 - std::pow(1.0 - std::exp(-1.0 / 3.0), 2.0)}},
    {"zdt6OffFront", [] { return new ZDT6(2); }, {0.0, 1.0}, {1.0, 10.0 - 0.1}},
    {"dtlz1Front", [] { return new DTLZ1(); }, vectorOf(0.5, 7, 0.5), {0.125, 0.125, 0.25}},
    {"dtlz1Corner", [] { return new DTLZ1(); }, {1.0, 1.0, 0.5, 0.5, 0.5, 0.5, 0.5}, {0.5, 0.0, 0.0}},
    {"dtlz2Front", [] { return new DTLZ2(); }, vectorOf(0.5, 12, 0.5), {0.5, 0.5, std::sqrt(0.5)}},
    {"dtlz2OffFront", [] { return new DTLZ2(3, 2); }, {0.0, 0.5, 1.0}, {1.25, 0.0}},
    {"sphere", [] { return new Sphere(2); }, {1.0, -2.0}, {5.0}},
    {"rastriginOptimum", [] { return new Rastrigin(); }, std::vector<double>(10, 0.0), {0.0}},
    {"rastriginOnes", [] { return new Rastrigin(3); }, {1.0, 1.0, 1.0}, {3.0}},
    {"rosenbrockOptimum", [] { return new Rosenbrock(); }, std::vector<double>(10, 1.0), {0.0}},
    {"rosenbrockOrigin", [] { return new Rosenbrock(3); }, {0.0, 0.0, 0.0}, {2.0}},
    // LZ09_F1 at x_1 = 0 has its Pareto set at 0.5; at x_1 = 1 every other variable is 1 away from it.
    {"lz09f1Front", [] { return new LZ09_F1(); }, vectorOf(0.0, 30, 0.5), {0.0, 1.0}},
    {"lz09f1OffFront", [] { return new LZ09_F1(); }, vectorOf(1.0, 30, 0.5), {3.0, 2.0}},
}), [](const auto& info) { return info.param.name; });

// LZ09_F9 shares the Pareto set of LZ09_F2 and differs only by its concave front term.
TEST(LZ09ProblemTest, F9IsF2WithTheConcaveFront) {
    LZ09_F2 f2;
    LZ09_F9 f9;
    for (const double x1 : {0.0, 0.3, 0.81}) {
        const std::vector<double> x = vectorOf(x1, 30, 0.7);
        const std::vector<double> a = evaluateAt(&f2, x);
        const std::vector<double> b = evaluateAt(&f9, x);
        EXPECT_DOUBLE_EQ(b[0], a[0]);
        // The first objectives agree, and the second ones differ by sqrt(x1) − x1², which is 0 at
        // x1 = 0 and about 0.548 − 0.09 at x1 = 0.3.
        EXPECT_NEAR(b[1] - a[1], std::sqrt(x1) - x1 * x1, 1e-12) << x1;
    }
}

TEST(ZDT5Test, CountsOnesOfTheBitStrings) {
    ZDT5 problem;
    Solution solution(&problem);
    Variable** x = solution.getDecisionVariables();
    // The first bit string has 30 bits, and the eleventh has 5.
    ASSERT_EQ(static_cast<Binary*>(x[0])->getNumberOfBits(), 30);
    ASSERT_EQ(static_cast<Binary*>(x[10])->getNumberOfBits(), 5);
    for (int i = 0; i < 11; ++i) {
        x[i]->setValue(0.0);
    }
    problem.evaluate(&solution);
    // Every string is all zeros, so f1 = 1 + 0 ones = 1 and f2 = g/f1 = 20.
    EXPECT_EQ(solution.getObjectives(), (std::vector<double>{1.0, 20.0}));  // g = 10 variables x v(0) = 2
    for (int i = 0; i < 11; ++i) {
        x[i]->setValue(x[i]->getUpperBound());
    }
    problem.evaluate(&solution);
    // Every string is at its upper bound: the first has 30 ones, so f1 = 31, and each of the other
    // ten has 5 ones, so g = 10 and f2 = 10/31.
    EXPECT_EQ(solution.getObjectives(), (std::vector<double>{31.0, 10.0 / 31.0}));  // v(5) = 1
}

struct FactoryCase {
    std::string name;
    int variables, objectives;
    double lower, upper;
};

class ProblemFactoryCases : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(ProblemFactoryCases, KnowsTheStandardProblems) {
    const FactoryCase& c = GetParam();
    std::unique_ptr<Problem> problem(ProblemFactory::getProblem(c.name));
    EXPECT_EQ(problem->getName(), c.name);
    EXPECT_EQ(problem->getNumberOfVariables(), c.variables);
    EXPECT_EQ(problem->getNumberOfObjectives(), c.objectives);
    // Bounds are checked only for the last variable.
    EXPECT_EQ(problem->getLowerLimit(c.variables - 1), c.lower);
    EXPECT_EQ(problem->getUpperLimit(c.variables - 1), c.upper);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProblemFactoryCases, ::testing::ValuesIn(std::vector<FactoryCase>{
    {"ZDT1", 30, 2, 0, 1}, {"ZDT2", 30, 2, 0, 1}, {"ZDT3", 30, 2, 0, 1}, {"ZDT4", 10, 2, -5, 5},
    {"ZDT5", 11, 2, 0, 31}, {"ZDT6", 10, 2, 0, 1}, {"DTLZ1", 7, 3, 0, 1}, {"DTLZ2", 12, 3, 0, 1},
    {"Sphere", 10, 1, -5.12, 5.12}, {"Rastrigin", 10, 1, -5.12, 5.12}, {"Rosenbrock", 10, 1, -2.048, 2.048},
    {"LZ09_F1", 30, 2, 0, 1}, {"LZ09_F2", 30, 2, 0, 1}, {"LZ09_F9", 30, 2, 0, 1},
}), [](const auto& info) { return info.param.name; });

TEST(ProblemFactoryTest, RegisteredProblemsComeFirst) {
    // A separate char array with the same text is used, so the lookup is by content, not by the
    // literal passed to registerProblem.
    char name[] = "Sphere3";
    ProblemFactory::registerProblem("Sphere3", [] { return new Sphere(3); });
    std::unique_ptr<Problem> problem(ProblemFactory::getProblem(name));
    EXPECT_EQ(problem->getNumberOfVariables(), 3);
}

TEST(ProblemDeathTest, UnknownNamesAndIndicesEndTheProcess) {
    EXPECT_FATAL_ON_STDERR(ProblemFactory::getProblem("ZDT7"), "^ProblemFactory::getProblem: unknown problem ZDT7\n$");
    ZDT1 problem(2);
    // ZDT1(2) has two variables, so index 2 is one past the end.
    EXPECT_FATAL_ON_STDERR(problem.getUpperLimit(2), "^Problem.getUpperLimit: index value \\(2\\) invalid\n$");
}
}  // namespace
