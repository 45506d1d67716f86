/*
 * Tests the differential evolution crossover by scripting every random draw it takes. Family
 * builds solutions of a problem with variables in [0, 10]. cross feeds the forced index and the
 * doubles to PseudoRandom::Script, runs execute on a current solution and three parents, and
 * checks that all draws were taken and the inputs are unchanged. It then returns the trial's
 * values. Parameterized cases cover each variant name; separate tests cover clamping, a single
 * variable, defaults, parameter copying, the exp rate per call and the fatal end on unknown
 * variant names.
 */
#include "optimisation/operators/DifferentialEvolutionCrossover.h"

#include <PseudoRandom.h>
#include <Solution.h>
#include <XReal.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
using Values = std::vector<double>;

Values valuesOf(Solution* solution) {
    XReal x(solution);
    Values values;
    for (int i = 0; i < x.size(); ++i) {
        values.push_back(x.getValue(i));
    }
    return values;
}

// Solutions of a problem whose variables all lie in [0, 10], with chosen values.
struct Family {
    explicit Family(int n) : problem(n, 1, 0.0, 10.0) {}
    Solution* make(const Values& values) {
        Solution* solution = new Solution(&problem);
        XReal x(solution);
        for (std::size_t i = 0; i < values.size(); ++i) {
            x.setValue(static_cast<int>(i), values[i]);
        }
        // owned keeps each made solution alive until the Family goes, so the raw pointers handed
        // to execute stay valid; the trial is owned apart, by cross.
        owned.emplace_back(solution);
        return solution;
    }
    // Runs the crossover on current x and parents p0, p1, p2 with the scripted draws: the forced
    // index first, then the doubles. Every scripted draw must be taken, and no other.
    Values cross(Operator& crossover, const Values& x, const std::vector<Values>& parents, int jRand,
                 const Values& doubles) {
        Solution* current = make(x);
        Solution* p[3] = {make(parents[0]), make(parents[1]), make(parents[2])};
        // The first scripted value comes from jRand and the index range 0 to n − 1 through forInt.
        // The doubles follow in the order the crossover takes them: three for the bin and exp
        // cases, none for plain current-to.
        Values draws{PseudoRandom::Script::forInt(jRand, 0, static_cast<int>(x.size()) - 1)};
        draws.insert(draws.end(), doubles.begin(), doubles.end());
        PseudoRandom::Script script(draws);
        // The crossover gets current first, then the three parents as one array of Solution
        // pointers.
        void* arguments[2] = {current, p};
        std::unique_ptr<Solution> trial(static_cast<Solution*>(crossover.execute(arguments)));
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(valuesOf(current), x);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(valuesOf(p[k]), parents[k]);
        }
        return valuesOf(trial.get());
    }

    kovatest::IdentityProblem problem;
    std::vector<std::unique_ptr<Solution>> owned;
};

// x = (1, 2, 3); p0 = (4, 4, 4), p1 = (2, 3, 4), p2 = (5, 6, 7); with F = 0.5 and K = 0.5 the rand
// donor is (6, 6.5, 7) and the current-to donor (4, 4.5, 5).
const Values x{1, 2, 3};
// The donors match these values: p2 + F·(p0 − p1) = (5, 6, 7) + (1, 0.5, 0) = (6, 6.5, 7), and x +
// K·(p2 − x) + F·(p0 − p1) = (3, 4, 5) + (1, 0.5, 0) = (4, 4.5, 5). With K = 0.25 the latter
// becomes (3, 3.5, 4).
const std::vector<Values> parents{{4, 4, 4}, {2, 3, 4}, {5, 6, 7}};

struct DECase {
    std::string name;
    std::string variant;
    double CR, K;
    int jRand;
    Values doubles;
    Values expected;
};

class DifferentialEvolutionCrossoverCases : public ::testing::TestWithParam<DECase> {};

TEST_P(DifferentialEvolutionCrossoverCases, BuildsTheTrialOfItsVariant) {
    const DECase& c = GetParam();
    double CR = c.CR;
    double F = 0.5;
    double K = c.K;
    std::string variant = c.variant;
    DifferentialEvolutionCrossover crossover({{"CR", &CR}, {"F", &F}, {"K", &K}, {"DE_VARIANT", &variant}});
    Family family(3);
    const Values trial = family.cross(crossover, x, parents, c.jRand, c.doubles);
    for (std::size_t j = 0; j < trial.size(); ++j) {
        EXPECT_DOUBLE_EQ(trial[j], c.expected[j]) << "component " << j;
    }
}

// In bin cases a component takes the donor when its draw is below CR or it is jRand. For
// best/1/bin with draws 0.3, 0.5, 0.9 and jRand 2, that gives (6, 2, 7). In exp cases the
// components after the first failed draw keep x, except jRand. For rand/1/exp with draws 0.2, 0.7,
// 0.1, components 1 and 2 keep x.
INSTANTIATE_TEST_SUITE_P(Variants, DifferentialEvolutionCrossoverCases, ::testing::ValuesIn(std::vector<DECase>{
    {"binZeroRateTakesOnlyTheForcedIndex", "rand/1/bin", 0.0, 0.5, 1, {0.0, 0.0, 0.0}, {1, 6.5, 3}},
    {"binFullRateTakesEveryComponent", "rand/1/bin", 1.0, 0.5, 0, {0.99, 0.99, 0.99}, {6, 6.5, 7}},
    // 0.5 > 0.5 fails: the test is strict.
    {"binTakesTheDonorWhereTheRateBeatsTheDraw", "best/1/bin", 0.5, 0.5, 2, {0.3, 0.5, 0.9}, {6, 2, 7}},
    {"expKeepsTheCurrentAfterTheFirstFailure", "rand/1/exp", 0.5, 0.5, 0, {0.2, 0.7, 0.1}, {6, 2, 3}},
    {"expFailingAtZeroLeavesOnlyTheForcedIndex", "best/1/exp", 0.9, 0.5, 2, {0.95, 0.1, 0.1}, {1, 2, 7}},
    {"currentToTakesEveryComponentWithoutDoubles", "current-to-rand/1", 0.0, 0.5, 1, {}, {4, 4.5, 5}},
    {"currentToWeighsThePullByK", "current-to-best/1", 0.0, 0.25, 1, {}, {3, 3.5, 4}},
    {"currentToBin", "current-to-best/1/bin", 0.5, 0.5, 1, {0.6, 0.9, 0.4}, {1, 4.5, 5}},
    // The forced index passes without lowering the rate.
    {"currentToExp", "current-to-rand/1/exp", 0.5, 0.5, 0, {0.9, 0.1, 0.6}, {4, 4.5, 3}},
    {"currentToBestExp", "current-to-best/1/exp", 0.5, 0.5, 1, {0.9, 0.1, 0.1}, {1, 4.5, 3}},
    {"bestBinIsRandBin", "best/1/bin", 1.0, 0.5, 0, {0.5, 0.5, 0.5}, {6, 6.5, 7}},
    {"currentToRandBin", "current-to-rand/1/bin", 0.0, 0.5, 2, {0.1, 0.1, 0.1}, {1, 2, 5}},
}), [](const auto& info) { return info.param.name; });

// With F = 1 the donor is (5, 5, 5) + (9, −9, 0), and the trial shows it clamped to the problem's
// bounds 0 and 10.
TEST(DifferentialEvolutionCrossoverTest, DonorValuesAreClampedIntoTheBounds) {
    double CR = 1.0;
    double F = 1.0;
    DifferentialEvolutionCrossover crossover({{"CR", &CR}, {"F", &F}});
    Family family(3);
    // Donor (14, -4, 5): above the upper bound, below the lower one, inside.
    const Values trial = family.cross(crossover, {1, 1, 1}, {{9, 0, 4}, {0, 9, 4}, {5, 5, 5}}, 0, {0.9, 0.9, 0.9});
    EXPECT_EQ(trial, (Values{10, 0, 5}));
}

// With CR 0 only the forced index can take the donor, and with one variable that index is 0: 5 +
// 0.5·(4 − 2) = 6. The single 0.9 draw is still taken.
TEST(DifferentialEvolutionCrossoverTest, ASingleVariableAlwaysTakesTheDonor) {
    double CR = 0.0;
    DifferentialEvolutionCrossover crossover({{"CR", &CR}});
    Family family(1);
    EXPECT_EQ(family.cross(crossover, {1}, {{4}, {2}, {5}}, 0, {0.9}), (Values{6}));
}

TEST(DifferentialEvolutionCrossoverTest, AbsentOrNullParametersKeepTheDefaults) {
    // CR 0.5, F 0.5, rand/1/bin: the draws 0.4 and 0.6 pass and fail.
    Family family(3);
    DifferentialEvolutionCrossover empty({});
    EXPECT_EQ(family.cross(empty, x, parents, 2, {0.4, 0.6, 0.6}), (Values{6, 2, 7}));
    DifferentialEvolutionCrossover nulls({{"CR", nullptr}, {"F", nullptr}, {"K", nullptr}, {"DE_VARIANT", nullptr}});
    EXPECT_EQ(family.cross(nulls, x, parents, 2, {0.4, 0.6, 0.6}), (Values{6, 2, 7}));
    // K defaults to 0.5 too.
    std::string variant = "current-to-rand/1";
    DifferentialEvolutionCrossover currentTo({{"DE_VARIANT", &variant}});
    EXPECT_EQ(family.cross(currentTo, x, parents, 0, {}), (Values{4, 4.5, 5}));
}

// Had the changed values been read, F = 3 would give 5 + 3·2 = 11 at component 0 and CR 0 would
// keep x at components 1 and 2. The trial shows the values given at construction.
TEST(DifferentialEvolutionCrossoverTest, CopiesItsParametersWhenBuilt) {
    double CR = 1.0;
    double F = 0.5;
    std::string variant = "rand/1/bin";
    std::map<std::string, void*> given{{"CR", &CR}, {"F", &F}, {"DE_VARIANT", &variant}};
    DifferentialEvolutionCrossover crossover(given);
    CR = 0.0;
    F = 3.0;
    variant = "unknown";
    Family family(3);
    EXPECT_EQ(family.cross(crossover, x, parents, 0, {0.9, 0.9, 0.9}), (Values{6, 6.5, 7}));
}

TEST(DifferentialEvolutionCrossoverTest, EachExpCallStartsFromTheConfiguredRate) {
    double CR = 0.5;
    std::string variant = "rand/1/exp";
    DifferentialEvolutionCrossover crossover({{"CR", &CR}, {"DE_VARIANT", &variant}});
    Family family(3);
    // The first call fails at its first draw and keeps x except at jRand 2.
    EXPECT_EQ(family.cross(crossover, x, parents, 2, {0.9, 0.1, 0.1}), (Values{1, 2, 7}));
    // In the second call components 0 and 1 pass at 0.1, then jRand 2 is forced despite 0.9.
    EXPECT_EQ(family.cross(crossover, x, parents, 2, {0.1, 0.1, 0.9}), (Values{6, 6.5, 7}));
}

class DifferentialEvolutionCrossoverDeathTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DifferentialEvolutionCrossoverDeathTest, UnknownVariantEndsTheFirstExecute) {
    std::string variant = GetParam();
    DifferentialEvolutionCrossover crossover({{"DE_VARIANT", &variant}});  // accepted when built
    Family family(3);
    Solution* current = family.make(x);
    Solution* p[3] = {family.make(parents[0]), family.make(parents[1]), family.make(parents[2])};
    void* arguments[2] = {current, p};
    EXPECT_FATAL_ON_STDERR(crossover.execute(arguments),
                           "^DifferentialEvolutionCrossover\\.execute:  unknown DE variant \\(" + GetParam() +
                               "\\)\nException in DifferentialEvolutionCrossover\\.execute\\(\\)\n$");
}

// Names are matched exactly, so an empty name, another case, a trailing space, another count and a
// missing suffix are all unknown. Cases are named by index because these strings are not valid
// test names.
INSTANTIATE_TEST_SUITE_P(Names, DifferentialEvolutionCrossoverDeathTest,
                         ::testing::Values("", "Rand/1/bin", "rand/1/bin ", "rand/2/bin", "current-to-rand"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });
}  // namespace
