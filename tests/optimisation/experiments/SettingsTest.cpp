/*
 * Typed tests run the same checks on each of six settings classes: defaults stored from a problem
 * name, one printed line from configure, the operators and parameters it wires into the algorithm
 * it builds, who deletes the problem, short runs and seeded repeatability. Each Kind struct holds
 * the per-class facts these generic tests read through TypeParam. A second, parameterized suite
 * configures each class with given values, feeds its operators scripted random draws, and compares
 * what they produce with operators built directly from the same values. CountedProblem's static
 * counter lets the ownership tests see exactly when a problem is deleted.
 */
#include "optimisation/algorithms/GDE3.h"
#include "optimisation/algorithms/NSGAII.h"
#include "optimisation/algorithms/PSO.h"
#include "optimisation/algorithms/ssGA.h"
#include "optimisation/core/Algorithm.h"
#include "optimisation/experiments/DE_Settings.h"
#include "optimisation/experiments/GDE3_Settings.h"
#include "optimisation/experiments/NSGAII_Settings.h"
#include "optimisation/experiments/PSO_Settings.h"
#include "optimisation/experiments/gGA_Settings.h"
#include "optimisation/experiments/ssGA_Settings.h"
#include "optimisation/operators/DifferentialEvolutionCrossover.h"

#include <BinaryTournament.h>
#include <BinaryTournament2.h>
#include <DE.h>
#include <DifferentialEvolutionSelection.h>
#include <PolynomialMutation.h>
#include <ProblemFactory.h>
#include <PseudoRandom.h>
#include <SBXCrossover.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <XReal.h>
#include <gGA.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {
// Four variables in [0, 1], two objectives; counts the instances destroyed.
class CountedProblem : public kovatest::IdentityProblem {
public:
    CountedProblem() : IdentityProblem(4, 2) {}
    // Each deletion of any CountedProblem in the process adds one, so tests compare against a
    // value read at their own start.
    ~CountedProblem() override { ++destroyed; }
    static int destroyed;
};
// Never reset: it is shared by every test, so only differences from a snapshot are meaningful.
int CountedProblem::destroyed = 0;

void registerCounted() {
    // Each test that names "Counted" calls this first, so that it does not depend on another test
    // having registered the problem earlier.
    ProblemFactory::registerProblem("Counted", [] { return new CountedProblem(); });
}

template <class O>
bool is(Operator* op) {
    // True when op's dynamic type is O or derives from O; a null op gives false, since
    // dynamic_cast of a null pointer yields null.
    return dynamic_cast<O*>(op) != nullptr;
}

// One settings class each: what it builds, its line, a problem it can run on, and a small budget.
struct NSGAIIKind {
    // Builds the expected fatal line "<className>.configure: no problem to solve" in the death
    // test.
    static constexpr const char* className = "NSGAII_Settings";
    using S = NSGAII_Settings;
    // The exact text configure must print to stdout; tests compare the capture with this plus one
    // newline.
    static constexpr const char* message = "NGSAII algorithm initialized.";
    // Problem name passed to the constructor by the tests that really run the algorithm.
    static constexpr const char* problem = "ZDT1";
    // BinaryTournament2 keeps its shuffled order from one run to the next.
    static constexpr bool rerunRepeats = false;
    // Checks the dynamic type of what configure returned.
    static bool builds(Algorithm* a) { return dynamic_cast<NSGAII*>(a) != nullptr; }
    // The comma operator performs both assignments; 10 individuals and 100 evaluations keep each
    // run short.
    static void shrink(S& s) { s.populationSize = 10, s.maxEvaluations = 100; }
    // Parameters are compared by address: the algorithm holds pointers into the settings' fields
    // rather than copies, so later changes to those fields reach the run. Operators must be the
    // very objects the settings keep.
    static void checkWiring(S& s, Algorithm& a) {
        EXPECT_EQ(a.getInputParameter("populationSize"), &s.populationSize);
        EXPECT_EQ(a.getInputParameter("maxEvaluations"), &s.maxEvaluations);
        EXPECT_EQ(a.getOperator("crossover"), s.crossoverOperator);
        EXPECT_EQ(a.getOperator("mutation"), s.mutationOperator);
        EXPECT_EQ(a.getOperator("selection"), s.selectionOperator);
        EXPECT_TRUE(is<SBXCrossover>(s.crossoverOperator));
        EXPECT_TRUE(is<PolynomialMutation>(s.mutationOperator));
        EXPECT_TRUE(is<BinaryTournament2>(s.selectionOperator));
    }
    // Exact comparisons of doubles are intended here, since the defaults are stored literals, not
    // computed values.
    static void checkDefaults(S& s) {
        EXPECT_EQ(s.populationSize, 100);
        EXPECT_EQ(s.maxEvaluations, 25000);
        EXPECT_EQ(s.mutationProbability, 0.25);
        EXPECT_EQ(s.crossoverProbability, 0.9);
        EXPECT_EQ(s.mutationDistributionIndex, 20.0);
        EXPECT_EQ(s.crossoverDistributionIndex, 20.0);
    }
};

// Same wiring as NSGAII but with BinaryTournament selection, and a second run of the same object
// repeats its result.
struct ssGAKind {
    static constexpr const char* className = "ssGA_Settings";
    using S = ssGA_Settings;
    static constexpr const char* message = "ssGA algorithm initialized.";
    static constexpr const char* problem = "Sphere";
    static constexpr bool rerunRepeats = true;
    static bool builds(Algorithm* a) { return dynamic_cast<ssGA*>(a) != nullptr; }
    static void shrink(S& s) { s.populationSize = 10, s.maxEvaluations = 100; }
    static void checkWiring(S& s, Algorithm& a) {
        EXPECT_EQ(a.getInputParameter("populationSize"), &s.populationSize);
        EXPECT_EQ(a.getInputParameter("maxEvaluations"), &s.maxEvaluations);
        EXPECT_EQ(a.getOperator("crossover"), s.crossoverOperator);
        EXPECT_EQ(a.getOperator("mutation"), s.mutationOperator);
        EXPECT_EQ(a.getOperator("selection"), s.selectionOperator);
        EXPECT_TRUE(is<SBXCrossover>(s.crossoverOperator));
        EXPECT_TRUE(is<PolynomialMutation>(s.mutationOperator));
        EXPECT_TRUE(is<BinaryTournament>(s.selectionOperator));
    }
    static void checkDefaults(S& s) {
        EXPECT_EQ(s.populationSize, 100);
        EXPECT_EQ(s.maxEvaluations, 25000);
        EXPECT_EQ(s.mutationProbability, 0.25);
        EXPECT_EQ(s.crossoverProbability, 0.9);
        EXPECT_EQ(s.mutationDistributionIndex, 20.0);
        EXPECT_EQ(s.crossoverDistributionIndex, 20.0);
    }
};

// Same wiring as NSGAII, including BinaryTournament2 and so no repeat check on a rerun.
struct gGAKind {
    static constexpr const char* className = "gGA_Settings";
    using S = gGA_Settings;
    static constexpr const char* message = "gGA algorithm initialized.";
    static constexpr const char* problem = "Sphere";
    // BinaryTournament2 keeps its shuffled order from one run to the next.
    static constexpr bool rerunRepeats = false;
    static bool builds(Algorithm* a) { return dynamic_cast<gGA*>(a) != nullptr; }
    static void shrink(S& s) { s.populationSize = 10, s.maxEvaluations = 100; }
    static void checkWiring(S& s, Algorithm& a) {
        EXPECT_EQ(a.getInputParameter("populationSize"), &s.populationSize);
        EXPECT_EQ(a.getInputParameter("maxEvaluations"), &s.maxEvaluations);
        EXPECT_EQ(a.getOperator("crossover"), s.crossoverOperator);
        EXPECT_EQ(a.getOperator("mutation"), s.mutationOperator);
        EXPECT_EQ(a.getOperator("selection"), s.selectionOperator);
        EXPECT_TRUE(is<SBXCrossover>(s.crossoverOperator));
        EXPECT_TRUE(is<PolynomialMutation>(s.mutationOperator));
        EXPECT_TRUE(is<BinaryTournament2>(s.selectionOperator));
    }
    static void checkDefaults(S& s) {
        EXPECT_EQ(s.populationSize, 100);
        EXPECT_EQ(s.maxEvaluations, 25000);
        EXPECT_EQ(s.mutationProbability, 0.25);
        EXPECT_EQ(s.crossoverProbability, 0.9);
        EXPECT_EQ(s.mutationDistributionIndex, 20.0);
        EXPECT_EQ(s.crossoverDistributionIndex, 20.0);
    }
};

// No mutation operator is wired; the variant is a string parameter.
struct DEKind {
    static constexpr const char* className = "DE_Settings";
    using S = DE_Settings;
    static constexpr const char* message = "DE algorithm initialized.";
    static constexpr const char* problem = "Sphere";
    static constexpr bool rerunRepeats = true;
    static bool builds(Algorithm* a) { return dynamic_cast<DE*>(a) != nullptr; }
    static void shrink(S& s) { s.populationSize = 10, s.maxEvaluations = 100; }
    static void checkWiring(S& s, Algorithm& a) {
        EXPECT_EQ(a.getInputParameter("populationSize"), &s.populationSize);
        EXPECT_EQ(a.getInputParameter("maxEvaluations"), &s.maxEvaluations);
        EXPECT_EQ(a.getOperator("crossover"), s.crossoverOperator);
        EXPECT_EQ(a.getOperator("selection"), s.selectionOperator);
        EXPECT_TRUE(is<DifferentialEvolutionCrossover>(s.crossoverOperator));
        EXPECT_TRUE(is<DifferentialEvolutionSelection>(s.selectionOperator));
    }
    static void checkDefaults(S& s) {
        EXPECT_EQ(s.populationSize, 100);
        EXPECT_EQ(s.maxEvaluations, 25000);
        EXPECT_EQ(s.CR, 0.5);
        EXPECT_EQ(s.F, 0.5);
        EXPECT_EQ(s.deVariant, "rand/1/bin");
    }
};

// The budget is counted in iterations, not evaluations, so shrink gives 10 individuals over 5
// iterations.
struct GDE3Kind {
    static constexpr const char* className = "GDE3_Settings";
    using S = GDE3_Settings;
    static constexpr const char* message = "GDE3 algorithm initialized.";
    static constexpr const char* problem = "ZDT1";
    static constexpr bool rerunRepeats = true;
    static bool builds(Algorithm* a) { return dynamic_cast<GDE3*>(a) != nullptr; }
    static void shrink(S& s) { s.populationSize = 10, s.maxIterations = 5; }
    static void checkWiring(S& s, Algorithm& a) {
        EXPECT_EQ(a.getInputParameter("populationSize"), &s.populationSize);
        EXPECT_EQ(a.getInputParameter("maxIterations"), &s.maxIterations);
        EXPECT_EQ(a.getOperator("crossover"), s.crossoverOperator);
        EXPECT_EQ(a.getOperator("selection"), s.selectionOperator);
        EXPECT_TRUE(is<DifferentialEvolutionCrossover>(s.crossoverOperator));
        EXPECT_TRUE(is<DifferentialEvolutionSelection>(s.selectionOperator));
    }
    static void checkDefaults(S& s) {
        EXPECT_EQ(s.CR, 0.5);
        EXPECT_EQ(s.F, 0.5);
        EXPECT_EQ(s.populationSize, 100);
        EXPECT_EQ(s.maxIterations, 250);
    }
};

// Sized by swarmSize; mutation is the only operator it checks.
struct PSOKind {
    static constexpr const char* className = "PSO_Settings";
    using S = PSO_Settings;
    static constexpr const char* message = "PSO algorithm initialized.";
    static constexpr const char* problem = "Sphere";
    static constexpr bool rerunRepeats = true;
    static bool builds(Algorithm* a) { return dynamic_cast<PSO*>(a) != nullptr; }
    static void shrink(S& s) { s.swarmSize = 10, s.maxIterations = 10; }
    static void checkWiring(S& s, Algorithm& a) {
        EXPECT_EQ(a.getInputParameter("swarmSize"), &s.swarmSize);
        EXPECT_EQ(a.getInputParameter("maxIterations"), &s.maxIterations);
        EXPECT_EQ(a.getOperator("mutation"), s.mutationOperator);
        EXPECT_TRUE(is<PolynomialMutation>(s.mutationOperator));
    }
    static void checkDefaults(S& s) {
        EXPECT_EQ(s.swarmSize, 50);
        EXPECT_EQ(s.maxIterations, 5000);
        EXPECT_EQ(s.mutationDistributionIndex, 20.0);
        EXPECT_EQ(s.mutationProbability, 0.25);
    }
};

template <class K>
class SettingsTest : public ::testing::Test {};
using Kinds = ::testing::Types<NSGAIIKind, ssGAKind, gGAKind, DEKind, GDE3Kind, PSOKind>;
// Every TYPED_TEST below runs once per Kind in Kinds.
TYPED_TEST_SUITE(SettingsTest, Kinds);

TYPED_TEST(SettingsTest, StoresTheDefaultsOfItsProblem) {
    registerCounted();
    typename TypeParam::S settings("Counted");
    // Never configured, the settings never delete the problem, so the unique_ptr frees it at the
    // end of the test.
    std::unique_ptr<Problem> problem(settings.problem);  // never configured: the problem is ours
    EXPECT_EQ(settings.problemName, "Counted");
    EXPECT_NE(dynamic_cast<CountedProblem*>(settings.problem), nullptr);
    TypeParam::checkDefaults(settings);
    // No algorithm exists until configure builds one.
    EXPECT_EQ(settings.algorithm, nullptr);
}

TYPED_TEST(SettingsTest, ConfigurePrintsItsLineAndWiresTheAlgorithm) {
    registerCounted();
    typename TypeParam::S settings("Counted");
    testing::internal::CaptureStdout();
    Algorithm* algorithm = settings.configure();
    // One line with its newline and nothing else, from one configure call.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(TypeParam::message) + "\n");
    // ASSERT stops the test on a mismatch, because the checks that follow dereference the pointer.
    ASSERT_EQ(algorithm, settings.algorithm);
    EXPECT_TRUE(TypeParam::builds(algorithm));
    EXPECT_EQ(algorithm->getProblem(), settings.problem);
    TypeParam::checkWiring(settings, *algorithm);
}

TYPED_TEST(SettingsTest, ASecondConfigureReturnsTheSameAlgorithm) {
    registerCounted();
    typename TypeParam::S settings("Counted");
    testing::internal::CaptureStdout();
    Algorithm* first = settings.configure();
    Algorithm* second = settings.configure();
    // The capture still holds a single line, so the second configure prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(TypeParam::message) + "\n");
    // The second call returns the object built by the first instead of building another.
    EXPECT_EQ(first, second);
}

// Regression: the destructor deleted a problem it had not handed to its own algorithm, so a problem
// that an outside algorithm had taken, or that the caller had set and deletes, was deleted twice.
// The settings object never deletes the problem; its configured algorithm does.
TYPED_TEST(SettingsTest, OnlyItsConfiguredAlgorithmDeletesTheProblem) {
    registerCounted();
    // Snapshot, because the counter carries deletions from earlier tests.
    const int before = CountedProblem::destroyed;
    Problem* leftToUs = nullptr;
    {
        typename TypeParam::S unconfigured("Counted");
        // Taken before the settings leave scope, so the test can delete the problem itself.
        leftToUs = unconfigured.problem;
    }
    // Destroying a settings object that was never configured deleted no problem.
    EXPECT_EQ(CountedProblem::destroyed, before);
    // Only this delete moves the counter, showing the problem was still alive.
    delete leftToUs;
    EXPECT_EQ(CountedProblem::destroyed, before + 1);
    {
        typename TypeParam::S configured("Counted");
        testing::internal::CaptureStdout();
        configured.configure();
        // The capture is discarded; it only keeps the configure line out of the test output.
        testing::internal::GetCapturedStdout();
    }
    // Leaving the scope destroyed the configured settings, and the problem was deleted exactly
    // once with its algorithm.
    EXPECT_EQ(CountedProblem::destroyed, before + 2);
}

// An algorithm of the caller's own takes the problem.
class OutsideAlgorithm : public Algorithm {
public:
    using Algorithm::Algorithm;
    // Never run; the class exists only so that an algorithm outside the settings can hold the
    // problem.
    SolutionSet* execute() override { return nullptr; }
};

TYPED_TEST(SettingsTest, AnOutsideAlgorithmMayTakeTheProblem) {
    registerCounted();
    const int before = CountedProblem::destroyed;
    {
        typename TypeParam::S settings("Counted");
        Algorithm* algorithm = new OutsideAlgorithm(settings.problem);
        // Deleting this algorithm deletes the problem it was given, as the next check shows.
        delete algorithm;
        EXPECT_EQ(CountedProblem::destroyed, before + 1);
    }
    // The settings' own destruction afterwards does not delete the problem a second time.
    EXPECT_EQ(CountedProblem::destroyed, before + 1);
}

TYPED_TEST(SettingsTest, AProblemTheCallerSetStaysTheCallers) {
    registerCounted();
    const int before = CountedProblem::destroyed;
    Problem* mine = ProblemFactory::getProblem("Counted");
    {
        // Default construction leaves the problem null, and the caller fills it in.
        typename TypeParam::S settings;
        settings.problem = mine;
    }
    // The caller's problem survives the settings' destruction and remains the caller's to delete.
    EXPECT_EQ(CountedProblem::destroyed, before);
    delete mine;
    EXPECT_EQ(CountedProblem::destroyed, before + 1);
}

TYPED_TEST(SettingsTest, RunsItsAlgorithmOnASmallBudget) {
    // A fixed seed keeps the run, and so any failure, reproducible.
    PseudoRandom::setSeed(7);
    typename TypeParam::S settings(TypeParam::problem);
    TypeParam::shrink(settings);
    testing::internal::CaptureStdout();
    // The test owns the returned front and frees it; the algorithm stays with the settings.
    std::unique_ptr<SolutionSet> result(settings.configure()->execute());
    testing::internal::GetCapturedStdout();
    EXPECT_GE(result->size(), 1);
}

TYPED_TEST(SettingsTest, TheSameSeedRepeatsARunAsTheHeaderSays) {
    // Reseeds before each configure and run, so every run starts from the same random state; the
    // objectives are returned by value for comparison.
    const auto runAfterSeeding = [](typename TypeParam::S& settings) {
        PseudoRandom::setSeed(5);
        testing::internal::CaptureStdout();
        std::unique_ptr<SolutionSet> result(settings.configure()->execute());
        testing::internal::GetCapturedStdout();
        return result->writeObjectivesToMatrix();
    };
    typename TypeParam::S first(TypeParam::problem);
    typename TypeParam::S fresh(TypeParam::problem);
    TypeParam::shrink(first);
    TypeParam::shrink(fresh);
    const std::vector<std::vector<double>> result = runAfterSeeding(first);
    // Two separate objects with the same seed must give identical fronts.
    EXPECT_EQ(runAfterSeeding(fresh), result);
    // A second run of first goes through the algorithm already configured, since configure returns
    // the same one, so state kept in its operators carries over; the check runs only for kinds
    // marked rerunRepeats.
    if (TypeParam::rerunRepeats) {
        EXPECT_EQ(runAfterSeeding(first), result);
    }
}

TYPED_TEST(SettingsTest, ADefaultBuiltObjectRunsOnWhatTheCallerSets) {
    typename TypeParam::S settings;
    // Nothing is created by default, so the caller must supply the problem.
    EXPECT_EQ(settings.problem, nullptr);
    settings.problem = ProblemFactory::getProblem(TypeParam::problem);
    TypeParam::shrink(settings);
    // Only DE_Settings has deVariant; the discarded branch of if constexpr is never instantiated
    // for the other kinds, where the assignment would not compile.
    if constexpr (std::is_same_v<TypeParam, DEKind>) {
        settings.deVariant = "rand/1/bin";
    }
    testing::internal::CaptureStdout();
    std::unique_ptr<SolutionSet> result(settings.configure()->execute());
    testing::internal::GetCapturedStdout();
    EXPECT_GE(result->size(), 1);
}

template <class K>
class SettingsDeathTest : public ::testing::Test {};
TYPED_TEST_SUITE(SettingsDeathTest, Kinds);

// The suite name ends in DeathTest, so gtest runs it before the other suites.
TYPED_TEST(SettingsDeathTest, ConfigureWithoutAProblemEndsTheProcess) {
    typename TypeParam::S settings;
    EXPECT_FATAL_ON_STDERR(settings.configure(),
                           kovatest::exactLine(std::string(TypeParam::className) + ".configure: no problem to solve"));
}

// NSGAII on IdentityProblem(4, 2): the counted evaluations show the population size used.
TEST(NSGAIISettingsTest, PopulationSizeChangedAfterConfigureReachesTheRun) {
    registerCounted();
    NSGAII_Settings settings("Counted");
    testing::internal::CaptureStdout();
    Algorithm* algorithm = settings.configure();
    testing::internal::GetCapturedStdout();
    // Changed after configure; because the algorithm reads these fields through pointers, the run
    // uses 6 and 6.
    settings.populationSize = 6;
    settings.maxEvaluations = 6;
    CountedProblem* problem = static_cast<CountedProblem*>(settings.problem);
    std::unique_ptr<SolutionSet> result(algorithm->execute());
    // Exactly 6 evaluations match a population of 6 within a budget of 6, not the default
    // population of 100.
    EXPECT_EQ(problem->evaluations, 6);
}

TEST(NSGAIISettingsTest, CrossoverProbabilityChangedAfterConfigureHasNoEffect) {
    // Builds and runs with one probability at configure time and another set afterwards, returning
    // the objectives for comparison.
    const auto run = [](double beforeConfigure, double afterConfigure) {
        PseudoRandom::setSeed(11);
        NSGAII_Settings settings("ZDT1");
        settings.populationSize = 10;
        settings.maxEvaluations = 200;
        settings.crossoverProbability = beforeConfigure;
        testing::internal::CaptureStdout();
        Algorithm* algorithm = settings.configure();
        testing::internal::GetCapturedStdout();
        settings.crossoverProbability = afterConfigure;
        std::unique_ptr<SolutionSet> result(algorithm->execute());
        return result->writeObjectivesToMatrix();
    };
    // Setting 0.0 after configure gives the same front as leaving 0.9, so the probability the
    // crossover uses was fixed when configure ran.
    EXPECT_EQ(run(0.9, 0.0), run(0.9, 0.9));
    EXPECT_NE(run(0.0, 0.0), run(0.9, 0.9));  // the probability does matter when set in time
}

// Values no settings class has by default, all different, so that a value that reaches the wrong
// operator, the wrong key or no operator at all changes what the operator does with the draws
// of the probes below.
const double givenCrossoverProbability = 0.6;
const double givenCrossoverDistributionIndex = 5.0;
const double givenMutationProbability = 0.35;  // the defaults' 1/n is 0.25 here
const double givenMutationDistributionIndex = 10.0;
const double givenCR = 0.3;
const double givenF = 0.7;

using Values = std::vector<double>;
// What each operator of an algorithm, by key, made of its probe.
using Probed = std::map<std::string, Values>;

// Solutions of a problem of four variables in [0, 1] with chosen values.
struct ProbeSolutions {
    // Builds a solution of this probe's problem with the given variable values and keeps ownership
    // of it, so it is freed with the ProbeSolutions object.
    Solution* make(const Values& values) {
        Solution* solution = new Solution(&problem);
        XReal x(solution);
        for (std::size_t i = 0; i < values.size(); ++i) x.setValue(static_cast<int>(i), values[i]);
        owned.emplace_back(solution);
        return solution;
    }
    // Appends every variable in index order, so two probes compare value by value.
    static void append(Values& to, Solution* solution) {
        XReal x(solution);
        for (int i = 0; i < x.size(); ++i) to.push_back(x.getValue(i));
    }
    // Declared before owned, so it is destroyed after the solutions that point to it.
    kovatest::IdentityProblem problem{4, 2};
    std::vector<std::unique_ptr<Solution>> owned;
};

// SBX: the first draw, 0.45, lets only a probability above it cross; then every variable crosses
// (0.1) with its own spread and order draws, so the distribution index shapes every child value.
Values probeSBX(Operator& crossover) {
    ProbeSolutions s;
    Solution* parents[2] = {s.make({0.2, 0.3, 0.4, 0.5}), s.make({0.6, 0.8, 0.5, 0.9})};
    // The draws named above are consumed in order by the operator while the script is in scope.
    PseudoRandom::Script script({0.45, 0.1, 0.3, 0.7, 0.1, 0.6, 0.2, 0.1, 0.8, 0.9, 0.1, 0.15, 0.4});
    // The operator returns an array of two new children allocated with new[]; the children go to
    // owned and only the array is freed here.
    Solution** children = static_cast<Solution**>(crossover.execute(parents));
    Values values;
    for (int c = 0; c < 2; ++c) {
        s.owned.emplace_back(children[c]);
        ProbeSolutions::append(values, children[c]);
    }
    delete[] children;
    return values;
}

// Polynomial mutation: the draws 0.1, 0.5, 0.3 and 0.9 decide variables 0 to 3, so 0.35 mutates
// variables 0 and 2, 0.6 variables 0 and 1, 0.25 variable 0 only; 0.3 and 0.8 are the steps.
Values probePolynomial(Operator& mutation) {
    ProbeSolutions s;
    Solution* solution = s.make({0.2, 0.4, 0.6, 0.8});
    PseudoRandom::Script script({0.1, 0.3, 0.5, 0.3, 0.8, 0.9, 0.95, 0.95});
    // Mutates the solution in place, so the result is read back from it.
    mutation.execute(solution);
    Values values;
    ProbeSolutions::append(values, solution);
    return values;
}

// Differential evolution with j_rand 3 and the draws 0.4, 0.2, 0.9: CR 0.3 fails at 0.4 where 0.5
// and 0.7 pass, and the exp variant keeps the current value where bin takes the donor at 0.2.
// Every donor value p2 + F (p0 - p1) lies inside the bounds, so F shows in each.
Values probeDE(Operator& crossover) {
    ProbeSolutions s;
    Solution* current = s.make({0.1, 0.2, 0.3, 0.4});
    Solution* parents[3] = {s.make({0.6, 0.5, 0.9, 0.7}), s.make({0.2, 0.3, 0.4, 0.5}), s.make({0.3, 0.2, 0.1, 0.2})};
    PseudoRandom::Script script({PseudoRandom::Script::forInt(3, 0, 3), 0.4, 0.2, 0.9, 0.1});
    // The DE crossover takes the current solution first and then the array of three parents, and
    // returns one new solution.
    void* arguments[2] = {current, parents};
    s.owned.emplace_back(static_cast<Solution*>(crossover.execute(arguments)));
    Values values;
    ProbeSolutions::append(values, s.owned.back().get());
    return values;
}

// Configures the settings and probes each operator found under the keys crossover and mutation; a
// missing key leaves no entry, so the map also shows which operators were built. The algorithm is
// left to the settings.
Probed probeOperatorsOf(Settings& settings) {
    testing::internal::CaptureStdout();
    Algorithm* algorithm = settings.configure();
    testing::internal::GetCapturedStdout();
    Probed probed;
    if (Operator* crossover = algorithm->getOperator("crossover")) {
        // Both crossover kinds sit under the same key, so the dynamic type decides which probe
        // fits.
        const bool isDE = dynamic_cast<DifferentialEvolutionCrossover*>(crossover) != nullptr;
        probed["crossover"] = isDE ? probeDE(*crossover) : probeSBX(*crossover);
    }
    if (Operator* mutation = algorithm->getOperator("mutation")) probed["mutation"] = probePolynomial(*mutation);
    return probed;
}

// Used by the four classes that expose all four real-coded fields; the values are set before
// configure, so they are in time.
template <class S>
Probed probeRealCoded() {
    S settings("Counted");
    settings.crossoverProbability = givenCrossoverProbability;
    settings.crossoverDistributionIndex = givenCrossoverDistributionIndex;
    settings.mutationProbability = givenMutationProbability;
    settings.mutationDistributionIndex = givenMutationDistributionIndex;
    return probeOperatorsOf(settings);
}

// The same operators built directly from the given values.
Values referenceSBX() {
    // Locals whose addresses go into the operator's parameter map; they outlive the operator,
    // which ends with this function.
    double probability = givenCrossoverProbability, index = givenCrossoverDistributionIndex;
    SBXCrossover crossover({{"probability", &probability}, {"distributionIndex", &index}});
    return probeSBX(crossover);
}

Values referencePolynomial() {
    double probability = givenMutationProbability, index = givenMutationDistributionIndex;
    PolynomialMutation mutation({{"probability", &probability}, {"distributionIndex", &index}});
    return probePolynomial(mutation);
}

// Taken by value so that a local exists whose address can be passed as DE_VARIANT.
Values referenceDE(std::string variant) {
    double CR = givenCR, F = givenF;
    DifferentialEvolutionCrossover crossover({{"CR", &CR}, {"F", &F}, {"DE_VARIANT", &variant}});
    return probeDE(crossover);
}

// A named pair of probes: what a settings class built, and what operators built directly from the
// given values produce.
struct BuiltOperatorsCase {
    std::string name;
    std::function<Probed()> probeSettings;  // the settings class given the values above
    std::function<Probed()> probeReference;
};

// gtest prints this name in failure messages instead of the raw bytes of the struct.
void PrintTo(const BuiltOperatorsCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsValuesReachTheOperators : public ::testing::TestWithParam<BuiltOperatorsCase> {};

TEST_P(SettingsValuesReachTheOperators, BuiltOperatorsBehaveAsBuiltFromTheGivenValues) {
    registerCounted();
    const BuiltOperatorsCase& c = GetParam();
    // Map equality also fails on a missing or extra operator key, not only on different values.
    EXPECT_EQ(c.probeSettings(), c.probeReference());
}

Probed realCodedReference() {
    return {{"crossover", referenceSBX()}, {"mutation", referencePolynomial()}};
}

// The name lambda makes each case's name its test name, for example
// Classes/SettingsValuesReachTheOperators.BuiltOperatorsBehaveAsBuiltFromTheGivenValues/DE.
INSTANTIATE_TEST_SUITE_P(Classes, SettingsValuesReachTheOperators, ::testing::ValuesIn(std::vector<BuiltOperatorsCase>{
    {"NSGAII", probeRealCoded<NSGAII_Settings>, realCodedReference},
    {"ssGA", probeRealCoded<ssGA_Settings>, realCodedReference},
    {"gGA", probeRealCoded<gGA_Settings>, realCodedReference},
    {"PSO", [] {
         PSO_Settings settings("Counted");
         settings.mutationProbability = givenMutationProbability;
         settings.mutationDistributionIndex = givenMutationDistributionIndex;
         return probeOperatorsOf(settings);
     }, [] { return Probed{{"mutation", referencePolynomial()}}; }},
    {"DE", [] {
         DE_Settings settings("Counted");
         settings.CR = givenCR;
         settings.F = givenF;
         // The exp variant gives a value that bin does not at the draw 0.2, so the probe can tell
         // whether the variant reached the crossover.
         settings.deVariant = "rand/1/exp";
         return probeOperatorsOf(settings);
     }, [] { return Probed{{"crossover", referenceDE("rand/1/exp")}}; }},
    // No variant is passed: the crossover keeps its own, rand/1/bin.
    {"GDE3", [] {
         GDE3_Settings settings("Counted");
         settings.CR = givenCR;
         settings.F = givenF;
         return probeOperatorsOf(settings);
     }, [] { return Probed{{"crossover", referenceDE("rand/1/bin")}}; }},
}), [](const auto& info) { return info.param.name; });

// configure accepts the unknown variant; only executing the crossover ends the process, and the
// exact message naming rand/9/bin shows the settings' string reached it.
TEST(DESettingsDeathTest, TheVariantReachesTheCrossover) {
    DE_Settings settings("Sphere");
    settings.populationSize = 10;
    settings.deVariant = "rand/9/bin";
    testing::internal::CaptureStdout();
    Algorithm* algorithm = settings.configure();
    testing::internal::GetCapturedStdout();
    EXPECT_FATAL_ON_STDERR(algorithm->execute(),
                           "^DifferentialEvolutionCrossover\\.execute:  unknown DE variant \\(rand/9/bin\\)\n");
}
}  // namespace
