#include "optimisation/algorithms/CMAES.h"
#include "tests/optimisation/algorithms/TracingProblem.h"
#include "tests/support/Fatal.h"

#include <PseudoRandom.h>
#include <Rosenbrock.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <Sphere.h>
#include <Variable.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using kovatest::exactLine;
using kovatest::TracingProblem;

// Opens the run's state to the tests.
class OpenCMAES : public CMAES {
public:
    using CMAES::CMAES;
    using CMAES::arx;
    using CMAES::B;
    using CMAES::C;
    using CMAES::c1;
    using CMAES::cc;
    using CMAES::chiN;
    using CMAES::cmu;
    using CMAES::counteval;
    using CMAES::cs;
    using CMAES::damps;
    using CMAES::deleteParams;
    using CMAES::diagD;
    using CMAES::genoPhenoTransformation;
    using CMAES::init;
    using CMAES::isFeasible;
    using CMAES::lambda;
    using CMAES::maxEvaluations;
    using CMAES::mu;
    using CMAES::mueff;
    using CMAES::pc;
    using CMAES::population;
    using CMAES::ps;
    using CMAES::resampleSingle;
    using CMAES::samplePopulation;
    using CMAES::sigma;
    using CMAES::updateDistribution;
    using CMAES::weights;
    using CMAES::xmean;
};

struct StrategyRun {
    StrategyRun(Problem* problem, int populationSize, int maxEvaluations)
        : algorithm(new OpenCMAES(problem)), populationSize(populationSize), maxEvaluations(maxEvaluations) {
        algorithm->setInputParameter("populationSize", &this->populationSize);
        algorithm->setInputParameter("maxEvaluations", &this->maxEvaluations);
    }
    std::unique_ptr<OpenCMAES> algorithm;
    int populationSize;
    int maxEvaluations;
};

std::vector<double> variablesOf(Solution* solution) {
    std::vector<double> values;
    for (int j = 0; j < solution->getNumberOfVariables(); ++j) {
        values.push_back(solution->getDecisionVariables()[j]->getValue());
    }
    return values;
}

struct ParameterCase {
    std::string name;
    int lambda;
    int mu;
    std::vector<double> weights;
    double mueff, cc, cs, c1, cmu, damps;
};

class StrategyParameters : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(StrategyParameters, MatchTheWorkedValues) {
    const ParameterCase& c = GetParam();
    OpenCMAES cmaes(new TracingProblem(10, -5.0, 5.0, kovatest::firstVariable));
    cmaes.lambda = c.lambda;
    cmaes.init();
    ASSERT_EQ(cmaes.mu, c.mu);
    for (int i = 0; i < c.mu; ++i) EXPECT_NEAR(cmaes.weights[i], c.weights[i], 1e-6) << i;
    EXPECT_NEAR(cmaes.mueff, c.mueff, 1e-6);
    EXPECT_NEAR(cmaes.cc, c.cc, 1e-6);
    EXPECT_NEAR(cmaes.cs, c.cs, 1e-6);
    EXPECT_NEAR(cmaes.c1, c.c1, 1e-6);
    EXPECT_NEAR(cmaes.cmu, c.cmu, 1e-6);
    EXPECT_NEAR(cmaes.damps, c.damps, 1e-6);
    EXPECT_NEAR(cmaes.chiN, 3.084727, 1e-6);
    EXPECT_EQ(cmaes.sigma, 0.3);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cmaes.diagD[i], 1.0);
        EXPECT_EQ(cmaes.pc[i], 0.0);
        EXPECT_EQ(cmaes.ps[i], 0.0);
        for (int j = 0; j <= i; ++j) {
            EXPECT_EQ(cmaes.B[i][j], i == j ? 1.0 : 0.0);
            EXPECT_EQ(cmaes.C[i][j], i == j ? 1.0 : 0.0);
        }
    }
    cmaes.deleteParams();
}

INSTANTIATE_TEST_SUITE_P(Worked, StrategyParameters, ::testing::ValuesIn(std::vector<ParameterCase>{
    {"tenVariablesLambda10", 10, 5, {0.493738, 0.281097, 0.15671, 0.068455, 0.0},
     2.840610, 0.294071, 0.271325, 0.015322, 0.016244, 1.271325},
    // One weighted parent: mueff 1, no rank-mu update, damps 1 + cs.
    {"tenVariablesLambda4", 4, 2, {1.0, 0.0}, 1.0, 4.1 / 14.2, 3.0 / 16.0, 2.0 / (11.3 * 11.3 + 1), 0.0, 1.0 + 3.0 / 16.0},
  }), [](const auto& info) { return info.param.name; });

TEST(CMAESTest, ConsecutiveGenerationsDrawNewSamples) {
    // Regression: the sampling generator was made anew (seed 1) for every generation, so each
    // generation drew the same standard-normal values and the strategy stalled.
    OpenCMAES cmaes(new TracingProblem(3, -5.0, 5.0, kovatest::firstVariable));
    cmaes.lambda = 4;
    cmaes.init();
    delete cmaes.samplePopulation();
    const std::vector<double> first(cmaes.arx[0], cmaes.arx[0] + 3);
    delete cmaes.samplePopulation();  // same mean, step size and matrices
    const std::vector<double> second(cmaes.arx[0], cmaes.arx[0] + 3);
    EXPECT_NE(first, second);
    cmaes.deleteParams();
}

TEST(CMAESTest, ConvergesOnSmoothProblems) {
    // The strategy draws no framework random numbers: these runs are fixed. The bounds sit orders
    // of magnitude above what they reach, far below where a stalled strategy stops (near 1e-2 on
    // the sphere with lambda 10).
    struct ConvergenceCase { std::string name; std::function<Problem*()> problem; int lambda; int maxEvaluations; double bound; };
    for (const ConvergenceCase& c : std::vector<ConvergenceCase>{
             {"sphere10", [] { return new Sphere(10); }, 10, 3000, 1e-12},
             {"sphere1", [] { return new Sphere(1); }, 4, 200, 1e-12},
             {"rosenbrock10", [] { return new Rosenbrock(10); }, 10, 5000, 1e-10},
         }) {
        StrategyRun run(c.problem(), c.lambda, c.maxEvaluations);
        std::unique_ptr<SolutionSet> result(run.algorithm->execute());
        run.algorithm.reset();  // the result stands on its own
        ASSERT_EQ(result->size(), 1) << c.name;
        EXPECT_LT(result->get(0)->getObjective(0), c.bound) << c.name;
    }
}

TEST(CMAESTest, RunsRepeatWhateverTheFrameworkSeed) {
    StrategyRun run(new Sphere(5), 6, 300);
    PseudoRandom::setSeed(1);
    std::unique_ptr<SolutionSet> first(run.algorithm->execute());
    PseudoRandom::setSeed(2);
    std::unique_ptr<SolutionSet> second(run.algorithm->execute());
    EXPECT_EQ(variablesOf(first->get(0)), variablesOf(second->get(0)));
    EXPECT_EQ(first->get(0)->getObjective(0), second->get(0)->getObjective(0));
}

TEST(CMAESTest, EveryGenerationCountsAWholePopulation) {
    struct BudgetCase { int maxEvaluations; std::size_t evaluations; int resultSize; };
    for (const BudgetCase& c : std::vector<BudgetCase>{{25, 30, 1}, {30, 30, 1}, {1, 10, 1}, {0, 0, 0}, {-5, 0, 0}}) {
        TracingProblem* problem = new TracingProblem(3, -1.0, 1.0, kovatest::firstVariable);
        StrategyRun run(problem, 10, c.maxEvaluations);
        std::unique_ptr<SolutionSet> result(run.algorithm->execute());
        EXPECT_EQ(problem->positions.size(), c.evaluations) << c.maxEvaluations;
        EXPECT_EQ(problem->constraintEvaluations, 0);
        EXPECT_EQ(result->size(), c.resultSize) << c.maxEvaluations;
    }
}

TEST(CMAESTest, SamplesOutsideTheLimitsAreClampedInPlace) {
    struct ClampCase { std::string name; std::vector<double> sample; bool isFeasible; std::vector<double> repaired; };
    for (const ClampCase& c : std::vector<ClampCase>{
             {"inside", {0.5, 0.25}, true, {0.5, 0.25}},
             {"onTheLimits", {0.0, 1.0}, true, {0.0, 1.0}},
             {"above", {1.5, 0.5}, false, {1.0, 0.5}},
             {"below", {-0.5, 0.5}, false, {0.0, 0.5}},
             {"bothWays", {2.0, -1.0}, false, {1.0, 0.0}},
         }) {
        OpenCMAES cmaes(new TracingProblem(2, 0.0, 1.0, kovatest::firstVariable));
        cmaes.lambda = 4;
        cmaes.init();
        cmaes.arx[0][0] = c.sample[0];
        cmaes.arx[0][1] = c.sample[1];
        std::unique_ptr<Solution> sampled(cmaes.genoPhenoTransformation(cmaes.arx[0]));
        EXPECT_EQ(variablesOf(sampled.get()), c.sample) << c.name;
        EXPECT_EQ(cmaes.isFeasible(sampled.get()), c.isFeasible) << c.name;
        std::unique_ptr<Solution> repaired(cmaes.resampleSingle(0));
        EXPECT_EQ(variablesOf(repaired.get()), c.repaired) << c.name;
        EXPECT_EQ(std::vector<double>(cmaes.arx[0], cmaes.arx[0] + 2), c.repaired) << c.name;
        cmaes.deleteParams();
    }
}

TEST(CMAESTest, NegativeEigenvalueEndsTheRunNotTheProcess) {
    // A covariance with eigenvalues -1 and 3 and a population sitting on the mean: the update only
    // scales C, and the decomposition finds the negative eigenvalue.
    TracingProblem* problem = new TracingProblem(2, -10.0, 10.0, kovatest::firstVariable);
    OpenCMAES cmaes(problem);
    cmaes.lambda = 4;
    cmaes.maxEvaluations = 100;
    cmaes.init();
    cmaes.C[1][0] = 2.0;
    for (int i = 0; i < 4; ++i) {
        cmaes.arx[i][0] = cmaes.xmean[0];
        cmaes.arx[i][1] = cmaes.xmean[1];
    }
    cmaes.population = cmaes.genoPhenoTransformation(cmaes.arx);
    for (int i = 0; i < 4; ++i) problem->evaluate(cmaes.population->get(i));
    cmaes.counteval = 4;
    testing::internal::CaptureStderr();
    cmaes.updateDistribution();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CMAES::updateDistribution(): WARNING - an eigenvalue has become negative.\n");
    EXPECT_EQ(cmaes.counteval, 100);
    EXPECT_TRUE(std::isnan(cmaes.diagD[0]));
    EXPECT_GT(cmaes.diagD[1], 0.0);
    delete cmaes.population;
    cmaes.deleteParams();
}

TEST(CMAESDeathTest, RefusesMissingInputsAndTooSmallPopulations) {
    struct InputCase { std::string name; int* populationSize; int* maxEvaluations; std::string message; };
    int three = 3, zero = 0, hundred = 100;
    for (const InputCase& c : std::vector<InputCase>{
             {"noPopulationSize", nullptr, &hundred, "CMAES.execute: input parameter \"populationSize\" is not set"},
             {"noMaxEvaluations", &hundred, nullptr, "CMAES.execute: input parameter \"maxEvaluations\" is not set"},
             {"threeIndividuals", &three, &hundred, "CMAES.execute: populationSize (3) must be at least 4"},
             {"noIndividuals", &zero, &hundred, "CMAES.execute: populationSize (0) must be at least 4"},
         }) {
        CMAES cmaes(new Sphere(2));
        cmaes.setInputParameter("populationSize", c.populationSize);
        cmaes.setInputParameter("maxEvaluations", c.maxEvaluations);
        EXPECT_FATAL_ON_STDERR(cmaes.execute(), exactLine(c.message)) << c.name;
    }
}
}  // namespace
