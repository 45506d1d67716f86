/*
 * Tests the CMA-ES optimiser through OpenCMAES, a subclass that exposes its protected state. Each
 * test either drives one step at a time or runs execute whole. Step tests set lambda, call init,
 * overwrite samples, mean or covariance, then call samplePopulation, genoPhenoTransformation,
 * resampleSingle or updateDistribution and compare against worked values. Whole runs go through
 * StrategyRun, which hands populationSize and maxEvaluations to the algorithm as input parameters.
 * Every test that calls init itself ends with deleteParams. Death tests check that a missing input
 * or a population below 4 ends the process with one exact line on standard error.
 */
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

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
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
    using CMAES::eigeneval;
    using CMAES::genoPhenoTransformation;
    using CMAES::init;
    using CMAES::invsqrtC;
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

// Owns the algorithm and the two ints whose addresses become its populationSize and maxEvaluations
// inputs. The problem pointer goes straight to the algorithm's constructor and is not deleted
// here.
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

// Copies each decision variable's value in order, so two solutions' variables can be compared with
// a single EXPECT_EQ.
std::vector<double> variablesOf(Solution* solution) {
    std::vector<double> values;
    for (int j = 0; j < solution->getNumberOfVariables(); ++j) {
        values.push_back(solution->getDecisionVariables()[j]->getValue());
    }
    return values;
}

// The constants init should derive from a given lambda on ten variables; weights holds mu entries.
struct ParameterCase {
    std::string name;
    int lambda;
    int mu;
    std::vector<double> weights;
    double mueff, cc, cs, c1, cmu, damps;
};

class StrategyParameters : public ::testing::TestWithParam<ParameterCase> {};

// chiN is 3.084727 whatever lambda is, since it depends only on n: sqrt(10)(1 - 1/40 + 1/2100) =
// 3.084727. The starting sigma 0.3, unit diagD, zero paths and identity B and C are likewise the
// same for every case.
TEST_P(StrategyParameters, MatchTheWorkedValues) {
    const ParameterCase& c = GetParam();
    OpenCMAES cmaes(new TracingProblem(10, -5.0, 5.0, kovatest::firstVariable));
    cmaes.lambda = c.lambda;
    // init derives mu, the weights and every constant from lambda, so lambda must be set before
    // this call.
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
        // Only the lower triangle (j <= i) of B and C is checked.
        for (int j = 0; j <= i; ++j) {
            EXPECT_EQ(cmaes.B[i][j], i == j ? 1.0 : 0.0);
            EXPECT_EQ(cmaes.C[i][j], i == j ? 1.0 : 0.0);
        }
    }
    cmaes.deleteParams();
}

// With n = 10 and mueff = 1 the lambda-4 entries follow the usual expressions: cc = (4 + 1/10)/(10
// + 4 + 2/10) = 4.1/14.2, cs = (1 + 2)/(10 + 1 + 5) = 3/16, c1 = 2/((10 + 1.3)^2 + 1).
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
    // The returned set is not needed and is deleted at once; the raw sample is read from row 0 of
    // arx.
    delete cmaes.samplePopulation();
    const std::vector<double> first(cmaes.arx[0], cmaes.arx[0] + 3);
    delete cmaes.samplePopulation();  // same mean, step size and matrices
    const std::vector<double> second(cmaes.arx[0], cmaes.arx[0] + 3);
    // The rows differ only if the sampling generator's state carries over from one call to the
    // next.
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
        // Each case builds a fresh problem through its factory.
        StrategyRun run(c.problem(), c.lambda, c.maxEvaluations);
        std::unique_ptr<SolutionSet> result(run.algorithm->execute());
        run.algorithm.reset();  // the result stands on its own
        // The run returns a single solution, whose objective is compared with the bound.
        ASSERT_EQ(result->size(), 1) << c.name;
        EXPECT_LT(result->get(0)->getObjective(0), c.bound) << c.name;
    }
}

// The same object is executed twice, so this also requires that a second execute start from the
// same state as the first, whatever PseudoRandom was seeded with.
TEST(CMAESTest, RunsRepeatWhateverTheFrameworkSeed) {
    StrategyRun run(new Sphere(5), 6, 300);
    PseudoRandom::setSeed(1);
    std::unique_ptr<SolutionSet> first(run.algorithm->execute());
    PseudoRandom::setSeed(2);
    std::unique_ptr<SolutionSet> second(run.algorithm->execute());
    EXPECT_EQ(variablesOf(first->get(0)), variablesOf(second->get(0)));
    EXPECT_EQ(first->get(0)->getObjective(0), second->get(0)->getObjective(0));
}

// With lambda 10, evaluations come in whole generations: a budget of 25 gives three generations
// (30), 30 gives 30, and 1 still gives one generation (10). A budget of 0 or below gives no
// evaluation and an empty result. No constraint evaluation is ever made.
TEST(CMAESTest, EveryGenerationCountsAWholePopulation) {
    struct BudgetCase { int maxEvaluations; std::size_t evaluations; int resultSize; };
    for (const BudgetCase& c : std::vector<BudgetCase>{{25, 30, 1}, {30, 30, 1}, {1, 10, 1}, {0, 0, 0}, {-5, 0, 0}}) {
        TracingProblem* problem = new TracingProblem(3, -1.0, 1.0, kovatest::firstVariable);
        StrategyRun run(problem, 10, c.maxEvaluations);
        std::unique_ptr<SolutionSet> result(run.algorithm->execute());
        // TracingProblem records each evaluated point, so the size of positions counts
        // evaluations.
        EXPECT_EQ(problem->positions.size(), c.evaluations) << c.maxEvaluations;
        EXPECT_EQ(problem->constraintEvaluations, 0);
        EXPECT_EQ(result->size(), c.resultSize) << c.maxEvaluations;
    }
}

// With limits [0, 1], genoPhenoTransformation copies the sample unchanged, and isFeasible accepts
// values on the limits themselves. resampleSingle(0) clamps row 0 to the limits in both the
// returned solution and arx, e.g. {2.0, -1.0} becomes {1.0, 0.0}.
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
    // After the negative eigenvalue, counteval is set to maxEvaluations (asserted below), which
    // ends the run.
    cmaes.maxEvaluations = 100;
    cmaes.init();
    cmaes.C[1][0] = 2.0;
    for (int i = 0; i < 4; ++i) {
        cmaes.arx[i][0] = cmaes.xmean[0];
        cmaes.arx[i][1] = cmaes.xmean[1];
    }
    // The update reads this population, built from every row of arx.
    cmaes.population = cmaes.genoPhenoTransformation(cmaes.arx);
    for (int i = 0; i < 4; ++i) problem->evaluate(cmaes.population->get(i));
    // Counts the four evaluations as one finished generation, as execute would.
    cmaes.counteval = 4;
    testing::internal::CaptureStderr();
    cmaes.updateDistribution();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CMAES::updateDistribution(): WARNING - an eigenvalue has become negative.\n");
    EXPECT_EQ(cmaes.counteval, 100);
    // The eigenvalues come in ascending order (as the worked trace below also shows), so the -1
    // lands at index 0, where it gives NaN, while the entry for 3 stays positive.
    EXPECT_TRUE(std::isnan(cmaes.diagD[0]));
    EXPECT_GT(cmaes.diagD[1], 0.0);
    delete cmaes.population;
    cmaes.deleteParams();
}

TEST(CMAESTest, TwoGenerationsFollowTheWorkedTrace) {
    // 23 variables and 6 samples: a decomposition needs more than 6.22 evaluations since the last
    // one, so the first runs in the second generation. Worked from the formulas alone by
    // cmaes-trace.py (beside this file): the hand-picked samples move variables 0 and 1 only and
    // rank by variable 0, and the second generation's best leaps so far that hsig = 0, leaving
    // (1 - hsig) cc (2 - cc) C in the rank-one term.
    const int n = 23;
    TracingProblem* problem = new TracingProblem(n, -10.0, 10.0, kovatest::firstVariable);
    OpenCMAES cmaes(problem);
    cmaes.lambda = 6;
    cmaes.maxEvaluations = 1000;
    cmaes.init();
    // The mean starts at the origin, so the hand-picked samples are the steps themselves.
    std::fill(cmaes.xmean, cmaes.xmean + n, 0.0);
    // One generation by hand. It zeroes each row of arx and places the sample in variables 0 and
    // 1, evaluates with firstVariable (so ranking is by variable 0), counts six evaluations as
    // execute would, updates, then frees the population.
    auto generation = [&](const std::vector<std::vector<double>>& samples) {
        for (int i = 0; i < 6; ++i) {
            std::fill(cmaes.arx[i], cmaes.arx[i] + n, 0.0);
            cmaes.arx[i][0] = samples[i][0];
            cmaes.arx[i][1] = samples[i][1];
        }
        cmaes.population = cmaes.genoPhenoTransformation(cmaes.arx);
        for (int i = 0; i < 6; ++i) problem->evaluate(cmaes.population->get(i));
        cmaes.counteval += 6;
        cmaes.updateDistribution();
        delete cmaes.population;
        // Cleared so the object keeps no pointer to the deleted set.
        cmaes.population = nullptr;
    };
    // The two computations agree to a few units in the last place.
    auto expectWorked = [](double actual, double worked, const char* what) {
        // The tolerance is relative: 1e-12 times the worked value's size.
        EXPECT_NEAR(actual, worked, 1e-12 * std::fabs(worked)) << what;
    };

    generation({{0.3, 0.6}, {-0.6, 0.3}, {-0.3, -0.3}, {0.6, 0.0}, {0.0, 0.9}, {0.9, -0.6}});
    expectWorked(cmaes.xmean[0], -0.51912681309275555, "xmean 0");
    expectWorked(cmaes.xmean[1], 0.13825362618551104, "xmean 1");
    expectWorked(cmaes.sigma, 0.27581249505677735, "sigma");
    expectWorked(cmaes.C[0][0], 1.0030417001151413, "C 0 0");
    expectWorked(cmaes.C[1][0], -0.0022057778246283356, "C 1 0");
    expectWorked(cmaes.C[1][1], 0.9969508095116133, "C 1 1");
    expectWorked(cmaes.C[22][22], 0.99580588847056983, "C 22 22");
    // Variable 2 is never moved by any sample, so its covariance with variable 0 stays exactly
    // zero.
    EXPECT_EQ(cmaes.C[2][0], 0.0);
    // After 6 evaluations no decomposition has run, so eigeneval is still 0 and diagD keeps its
    // starting ones.
    EXPECT_EQ(cmaes.eigeneval, 0);
    for (int k = 0; k < n; ++k) EXPECT_EQ(cmaes.diagD[k], 1.0) << k;

    generation({{0.0, 0.0}, {-1.5, -0.3}, {0.6, 0.3}, {-3.0, 0.6}, {1.2, -0.9}, {-0.9, 0.9}});
    expectWorked(cmaes.xmean[0], -2.595634065463778, "xmean 0");
    expectWorked(cmaes.xmean[1], 0.35738043927826657, "xmean 1");
    expectWorked(cmaes.sigma, 0.28153777251568118, "sigma");
    expectWorked(cmaes.C[0][0], 1.0541574174186341, "C 0 0");
    expectWorked(cmaes.C[1][0], -0.010826666784069107, "C 1 0");
    expectWorked(cmaes.C[1][1], 0.99616853185815157, "C 1 1");
    expectWorked(cmaes.C[22][22], 0.99256275890968271, "C 22 22");
    // The decomposition ran in this generation, at 12 counted evaluations.
    EXPECT_EQ(cmaes.eigeneval, 12);
    // Ascending: 21 times the untouched variables' value, then the block's two.
    for (int k = 0; k < 21; ++k) expectWorked(cmaes.diagD[k], 0.99627443955452488, "diagD");
    expectWorked(cmaes.diagD[21], 0.99710235436400829, "diagD 21");
    expectWorked(cmaes.diagD[22], 1.027673510507368, "diagD 22");
    // invsqrtC comes from the same decomposition.
    expectWorked(cmaes.invsqrtC[0][0], 0.97401416504939087, "invsqrtC 0 0");
    expectWorked(cmaes.invsqrtC[1][0], 0.0052182263224521954, "invsqrtC 1 0");
    expectWorked(cmaes.invsqrtC[1][1], 1.0019635916897889, "invsqrtC 1 1");
    expectWorked(cmaes.invsqrtC[22][22], 1.0037394921495135, "invsqrtC 22 22");
    cmaes.deleteParams();
}

TEST(CMAESTest, FailedEigenCheckEndsTheRunAfterItsGeneration) {
    // At the last evaluation of the third generation the covariance is made to span twelve orders
    // of magnitude (variances 1e12, 1, 1, correlations 0.5, 0.3, 0.2): the decomposition cannot
    // reproduce its small entries and the check fails. The run ends with that generation and
    // returns the best solution so far; the process goes on.
    OpenCMAES* cmaes = nullptr;
    TracingProblem* problem = nullptr;
    // The lambda reads cmaes through a reference capture; cmaes is assigned before execute runs.
    // The size test rewrites the covariance only once, at that fixed evaluation count.
    problem = new TracingProblem(3, -10.0, 10.0, [&](const std::vector<double>& x) {
        if (problem->positions.size() == 11) {
            const double s = 1e6;
            cmaes->C[0][0] = s * s;
            cmaes->C[1][0] = 0.5 * s;
            cmaes->C[1][1] = 1.0;
            cmaes->C[2][0] = 0.3 * s;
            cmaes->C[2][1] = 0.2;
            cmaes->C[2][2] = 1.0;
        }
        return x[0];
    });
    StrategyRun run(problem, 4, 400);
    cmaes = run.algorithm.get();
    testing::internal::CaptureStderr();
    std::unique_ptr<SolutionSet> result(cmaes->execute());
    std::istringstream warnings(testing::internal::GetCapturedStderr());

    // Three generations of 4, far below the budget of 400: the failed check ended the run.
    ASSERT_EQ(problem->positions.size(), 12u);
    // The objective is variable 0, so the expected result is the smallest variable 0 over all
    // evaluated points.
    double best = problem->positions[0][0];
    for (const std::vector<double>& x : problem->positions) best = std::min(best, x[0]);
    ASSERT_EQ(result->size(), 1);
    EXPECT_EQ(result->get(0)->getObjective(0), best);
    // Two indices in 0 to 2 and three numbers. The double space after "detected" is part of the
    // printed text.
    const std::regex warning("UtilsCMAES::checkEigenSystem\\(\\): WARNING - imprecise result detected  "
                             "[0-2] [0-2] [^ ]+ [^ ]+ [^ ]+");
    int lines = 0;
    for (std::string line; std::getline(warnings, line); ++lines) {
        EXPECT_TRUE(std::regex_match(line, warning)) << line;
    }
    EXPECT_GT(lines, 0);
}

TEST(CMAESDeathTest, RefusesMissingInputsAndTooSmallPopulations) {
    struct InputCase { std::string name; int* populationSize; int* maxEvaluations; std::string message; };
    // These locals are passed by address; a null pointer leaves that input unset.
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
        // exactLine escapes the message's regex characters and anchors it, so only the whole line
        // followed by one line end matches.
        EXPECT_FATAL_ON_STDERR(cmaes.execute(), exactLine(c.message)) << c.name;
    }
}
}  // namespace
