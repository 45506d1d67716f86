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
#include <SolutionSet.h>
#include <gGA.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {
// Four variables in [0, 1], two objectives; counts the instances destroyed.
class CountedProblem : public kovatest::IdentityProblem {
public:
    CountedProblem() : IdentityProblem(4, 2) {}
    ~CountedProblem() override { ++destroyed; }
    static int destroyed;
};
int CountedProblem::destroyed = 0;

void registerCounted() {
    ProblemFactory::registerProblem("Counted", [] { return new CountedProblem(); });
}

template <class O>
bool is(Operator* op) {
    return dynamic_cast<O*>(op) != nullptr;
}

// One settings class each: what it builds, its line, a problem it can run on, and a small budget.
struct NSGAIIKind {
    static constexpr const char* className = "NSGAII_Settings";
    using S = NSGAII_Settings;
    static constexpr const char* message = "NGSAII algorithm initialized.";
    static constexpr const char* problem = "ZDT1";
    // BinaryTournament2 keeps its shuffled order from one run to the next.
    static constexpr bool rerunRepeats = false;
    static bool builds(Algorithm* a) { return dynamic_cast<NSGAII*>(a) != nullptr; }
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
TYPED_TEST_SUITE(SettingsTest, Kinds);

TYPED_TEST(SettingsTest, StoresTheDefaultsOfItsProblem) {
    registerCounted();
    typename TypeParam::S settings("Counted");
    std::unique_ptr<Problem> problem(settings.problem);  // never configured: the problem is ours
    EXPECT_EQ(settings.problemName, "Counted");
    EXPECT_NE(dynamic_cast<CountedProblem*>(settings.problem), nullptr);
    TypeParam::checkDefaults(settings);
    EXPECT_EQ(settings.algorithm, nullptr);
}

TYPED_TEST(SettingsTest, ConfigurePrintsItsLineAndWiresTheAlgorithm) {
    registerCounted();
    typename TypeParam::S settings("Counted");
    testing::internal::CaptureStdout();
    Algorithm* algorithm = settings.configure();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(TypeParam::message) + "\n");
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
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(TypeParam::message) + "\n");
    EXPECT_EQ(first, second);
}

// Regression: the destructor deleted a problem it had not handed to its own algorithm, so a problem
// that an outside algorithm had taken, or that the caller had set and deletes, was deleted twice.
// The settings object never deletes the problem; its configured algorithm does.
TYPED_TEST(SettingsTest, OnlyItsConfiguredAlgorithmDeletesTheProblem) {
    registerCounted();
    const int before = CountedProblem::destroyed;
    Problem* leftToUs = nullptr;
    {
        typename TypeParam::S unconfigured("Counted");
        leftToUs = unconfigured.problem;
    }
    EXPECT_EQ(CountedProblem::destroyed, before);
    delete leftToUs;
    EXPECT_EQ(CountedProblem::destroyed, before + 1);
    {
        typename TypeParam::S configured("Counted");
        testing::internal::CaptureStdout();
        configured.configure();
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(CountedProblem::destroyed, before + 2);
}

// An algorithm of the caller's own takes the problem.
class OutsideAlgorithm : public Algorithm {
public:
    using Algorithm::Algorithm;
    SolutionSet* execute() override { return nullptr; }
};

TYPED_TEST(SettingsTest, AnOutsideAlgorithmMayTakeTheProblem) {
    registerCounted();
    const int before = CountedProblem::destroyed;
    {
        typename TypeParam::S settings("Counted");
        Algorithm* algorithm = new OutsideAlgorithm(settings.problem);
        delete algorithm;
        EXPECT_EQ(CountedProblem::destroyed, before + 1);
    }
    EXPECT_EQ(CountedProblem::destroyed, before + 1);
}

TYPED_TEST(SettingsTest, AProblemTheCallerSetStaysTheCallers) {
    registerCounted();
    const int before = CountedProblem::destroyed;
    Problem* mine = ProblemFactory::getProblem("Counted");
    {
        typename TypeParam::S settings;
        settings.problem = mine;
    }
    EXPECT_EQ(CountedProblem::destroyed, before);
    delete mine;
    EXPECT_EQ(CountedProblem::destroyed, before + 1);
}

TYPED_TEST(SettingsTest, RunsItsAlgorithmOnASmallBudget) {
    PseudoRandom::setSeed(7);
    typename TypeParam::S settings(TypeParam::problem);
    TypeParam::shrink(settings);
    testing::internal::CaptureStdout();
    std::unique_ptr<SolutionSet> result(settings.configure()->execute());
    testing::internal::GetCapturedStdout();
    EXPECT_GE(result->size(), 1);
}

TYPED_TEST(SettingsTest, TheSameSeedRepeatsARunAsTheHeaderSays) {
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
    EXPECT_EQ(runAfterSeeding(fresh), result);
    if (TypeParam::rerunRepeats) {
        EXPECT_EQ(runAfterSeeding(first), result);
    }
}

TYPED_TEST(SettingsTest, ADefaultBuiltObjectRunsOnWhatTheCallerSets) {
    typename TypeParam::S settings;
    EXPECT_EQ(settings.problem, nullptr);
    settings.problem = ProblemFactory::getProblem(TypeParam::problem);
    TypeParam::shrink(settings);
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
    settings.populationSize = 6;
    settings.maxEvaluations = 6;
    CountedProblem* problem = static_cast<CountedProblem*>(settings.problem);
    std::unique_ptr<SolutionSet> result(algorithm->execute());
    EXPECT_EQ(problem->evaluations, 6);
}

TEST(NSGAIISettingsTest, CrossoverProbabilityChangedAfterConfigureHasNoEffect) {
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
    EXPECT_EQ(run(0.9, 0.0), run(0.9, 0.9));
    EXPECT_NE(run(0.0, 0.0), run(0.9, 0.9));  // the probability does matter when set in time
}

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
