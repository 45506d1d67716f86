/*
 * Tests GDE3 on a two-objective problem whose variables are its objectives, using two scripted
 * operators. ScriptedTrial hands out the next trial point on each call. RecordingSelection returns
 * fixed parents and records every population it receives, so each test states which points meet
 * and which survive. Harness scripts the framework's random draws with the initial points'
 * coordinates, runs execute, copies the problem's evaluation counts, then destroys the algorithm
 * before reading the result. Further tests check evaluation counts, refusal of incomplete setups,
 * and the hypervolume reached by full runs on ZDT1.
 */
#include "optimisation/algorithms/GDE3.h"
#include "optimisation/core/Operator.h"
#include "optimisation/operators/DifferentialEvolutionCrossover.h"

#include <DifferentialEvolutionSelection.h>
#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <XReal.h>
#include <ZDT1.h>

#include "tests/support/Fatal.h"
#include "tests/support/TestProblems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using Front = std::vector<std::vector<double>>;

// The trial of member i: a copy of it, moved to the next scripted point. IdentityProblem(2, 2)
// makes the variables the objectives. Without points left the trial equals the member.
class ScriptedTrial : public Operator {
public:
    // The copy is a new Solution that the caller takes over; only variables 0 and 1 are set.
    void* execute(void* object) override {
        void** arguments = static_cast<void**>(object);
        Solution* trial = new Solution(static_cast<Solution*>(arguments[0]));
        if (!points.empty()) {
            XReal x(trial);
            x.setValue(0, points.front()[0]);
            x.setValue(1, points.front()[1]);
            points.pop_front();
        }
        return trial;
    }
    std::deque<std::vector<double>> points;
};

// The first three members (repeating the first when fewer), and a record of each population seen.
class RecordingSelection : public Operator {
public:
    // The returned array holds pointers into the population itself, not copies. The population's
    // objectives are recorded before the parents are chosen.
    void* execute(void* object) override {
        void** arguments = static_cast<void**>(object);
        SolutionSet* population = static_cast<SolutionSet*>(arguments[0]);
        seen.push_back(population->writeObjectivesToMatrix());
        Solution** parents = new Solution*[3];
        for (int k = 0; k < 3; ++k) {
            parents[k] = population->get(k < population->size() ? k : 0);
        }
        return parents;
    }
    std::vector<Front> seen;
};

// Flattens the points row by row, e.g. {{0.2, 0.9}, {0.5, 0.6}} gives 0.2, 0.9, 0.5, 0.6.
std::vector<double> drawsFor(const Front& initial) {
    std::vector<double> draws;
    for (const std::vector<double>& p : initial) {
        draws.insert(draws.end(), p.begin(), p.end());
    }
    return draws;
}

// populationSize and maxIterations are handed over by address, and the two scripted operators are
// members, so all of them live as long as the Harness.
struct Harness {
    Harness(int populationSize, int maxIterations)
        : problem(new kovatest::IdentityProblem(2, 2)),
          algorithm(new GDE3(problem)),
          populationSize(populationSize),
          maxIterations(maxIterations) {
        algorithm->setInputParameter("populationSize", &this->populationSize);
        algorithm->setInputParameter("maxIterations", &this->maxIterations);
        algorithm->addOperator("crossover", &crossover);
        algorithm->addOperator("selection", &selection);
    }
    // Runs from the given initial points; returns the result front, deleting the algorithm first
    // so the result must stand on its own copies.
    Front run(const Front& initial) {
        // The script stays in force for the whole of execute.
        PseudoRandom::Script script(drawsFor(initial));
        std::unique_ptr<SolutionSet> result(algorithm->execute());
        evaluations = problem->evaluations;
        constraintEvaluations = problem->constraintEvaluations;
        algorithm.reset();
        return result->writeObjectivesToMatrix();
    }

    kovatest::IdentityProblem* problem;
    std::unique_ptr<GDE3> algorithm;
    int populationSize;
    int maxIterations;
    ScriptedTrial crossover;
    RecordingSelection selection;
    int evaluations = 0;
    int constraintEvaluations = 0;
};

struct GenerationCase {
    std::string name;
    Front initial, trials, expected;
};

class GDE3Generation : public ::testing::TestWithParam<GenerationCase> {};

// Three members and one generation; each member's trial takes the next point from the case's
// trials, in order.
TEST_P(GDE3Generation, KeepsWhatDominanceAndCrowdingSay) {
    const GenerationCase& c = GetParam();
    Harness h(3, 1);
    h.crossover.points.assign(c.trials.begin(), c.trials.end());
    EXPECT_EQ(h.run(c.initial), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GDE3Generation, ::testing::ValuesIn(std::vector<GenerationCase>{
    {"dominatingTrialsTakeTheirMembersPlaces",
        {{0.2, 0.9}, {0.5, 0.6}, {0.9, 0.2}}, {{0.1, 0.8}, {0.4, 0.5}, {0.8, 0.1}},
        {{0.1, 0.8}, {0.4, 0.5}, {0.8, 0.1}}},
    {"dominatedTrialsAreDropped",
        {{0.1, 0.9}, {0.5, 0.5}, {0.9, 0.1}}, {{0.2, 0.95}, {0.6, 0.6}, {0.95, 0.2}},
        {{0.1, 0.9}, {0.5, 0.5}, {0.9, 0.1}}},
    // Offspring (0.5, 0.5), (0.505, 0.495), (0.51, 0.49), (0.8, 0.8): the crowded first front fits
    // and is taken whole; (0.8, 0.8) is cut by rank.
    {"aFrontThatFitsIsTakenWholeEvenWhenCrowded",
        {{0.5, 0.5}, {0.51, 0.49}, {0.9, 0.9}}, {{0.6, 0.6}, {0.505, 0.495}, {0.8, 0.8}},
        {{0.5, 0.5}, {0.505, 0.495}, {0.51, 0.49}}},
    // Six points on f1 + f2 = 1 at f1 = 0, 0.1, 0.62, 0.2, 1, 0.66 (trial before member). Cut at once
    // by crowding, 0.2 would stay (widest gap); one at a time, 0.1 goes, then 0.66, then 0.2.
    {"theFirstFrontThatDoesNotFitLosesItsMostCrowdedOneAtATime",
        {{0.1, 0.9}, {0.2, 0.8}, {0.66, 0.34}}, {{0, 1}, {0.62, 0.38}, {1, 0}},
        {{0, 1}, {0.62, 0.38}, {1, 0}}},
}), [](const auto& info) { return info.param.name; });

// Two generations of three call selection six times, so seen[3] is the population the second
// generation starts from: the first generation's trials, which dominated their members.
TEST(GDE3Test, TheNextGenerationWorksOnTheSurvivors) {
    Harness h(3, 2);
    h.crossover.points = {{0.1, 0.8}, {0.4, 0.5}, {0.8, 0.1}};
    h.run({{0.2, 0.9}, {0.5, 0.6}, {0.9, 0.2}});
    ASSERT_EQ(h.selection.seen.size(), 6u);
    EXPECT_EQ(h.selection.seen[3], (Front{{0.1, 0.8}, {0.4, 0.5}, {0.8, 0.1}}));
}

struct CountCase {
    std::string name;
    int populationSize, maxIterations;
    int evaluations;
};

class GDE3Counts : public ::testing::TestWithParam<CountCase> {};

// The initial points lie on f1 + f2 = 0.9, so none dominates another.
TEST_P(GDE3Counts, EvaluatesOneTrialPerMemberAndGeneration) {
    const CountCase& c = GetParam();
    Harness h(c.populationSize, c.maxIterations);
    Front initial;
    for (int i = 0; i < c.populationSize; ++i) {
        initial.push_back({0.1 * i, 0.9 - 0.1 * i});
    }
    h.run(initial);
    EXPECT_EQ(h.evaluations, c.evaluations);
    EXPECT_EQ(h.constraintEvaluations, c.evaluations);
}

// Evaluations are populationSize for the start plus one per member and generation: 4 + 4 * 3 = 16,
// 4 when there are no generations or a negative count, and 1 + 1 * 2 = 3. Constraint evaluations
// match.
INSTANTIATE_TEST_SUITE_P(Cases, GDE3Counts, ::testing::ValuesIn(std::vector<CountCase>{
    {"threeGenerations", 4, 3, 16},
    {"noGeneration", 4, 0, 4},
    {"negativeGenerations", 4, -2, 4},
    {"singleMember", 1, 2, 3},
}), [](const auto& info) { return info.param.name; });

// (0.6, 0.6) is dominated by (0.5, 0.5) and dropped; the rest keep their starting order, and
// selection is never called.
TEST(GDE3Test, WithoutGenerationsTheResultIsTheNonDominatedStart) {
    Harness h(4, 0);
    EXPECT_EQ(h.run({{0.5, 0.5}, {0.1, 0.9}, {0.6, 0.6}, {0.9, 0.1}}), (Front{{0.5, 0.5}, {0.1, 0.9}, {0.9, 0.1}}));
    EXPECT_TRUE(h.selection.seen.empty());
}

struct FailureCase {
    std::string name;
    std::function<void(GDE3&)> unset;
    int populationSize;
    std::string message;
};

class GDE3DeathTest : public ::testing::TestWithParam<FailureCase> {};

// A complete setup with one requirement then removed by the case; every message starts with
// "GDE3.execute: ".
TEST_P(GDE3DeathTest, RefusesWhatItCannotRunWith) {
    const FailureCase& c = GetParam();
    GDE3 algorithm(new kovatest::IdentityProblem(2, 2));
    int populationSize = c.populationSize;
    int maxIterations = 3;
    ScriptedTrial crossover;
    RecordingSelection selection;
    algorithm.setInputParameter("populationSize", &populationSize);
    algorithm.setInputParameter("maxIterations", &maxIterations);
    algorithm.addOperator("crossover", &crossover);
    algorithm.addOperator("selection", &selection);
    c.unset(algorithm);
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), kovatest::exactLine("GDE3.execute: " + c.message));
}

INSTANTIATE_TEST_SUITE_P(Cases, GDE3DeathTest, ::testing::ValuesIn(std::vector<FailureCase>{
    {"noPopulationSize", [](GDE3& a) { a.setInputParameter("populationSize", nullptr); }, 4,
        "input parameter \"populationSize\" is not set"},
    {"noMaxIterations", [](GDE3& a) { a.setInputParameter("maxIterations", nullptr); }, 4,
        "input parameter \"maxIterations\" is not set"},
    {"noCrossover", [](GDE3& a) { a.addOperator("crossover", nullptr); }, 4, "operator \"crossover\" is not set"},
    {"noSelection", [](GDE3& a) { a.addOperator("selection", nullptr); }, 4, "operator \"selection\" is not set"},
    // Without members the refill and the final ranking would have nothing to work on.
    {"emptyPopulation", [](GDE3&) {}, 0, "populationSize (0) must be at least 1"},
}), [](const auto& info) { return info.param.name; });

TEST(GDE3DeathTest, NoProblemEndsTheProcess) {
    GDE3 algorithm(nullptr);
    EXPECT_FATAL_ON_STDERR(algorithm.execute(), kovatest::exactLine("GDE3.execute: no problem to solve"));
}

// Exact two-objective hypervolume of a minimisation front up to a reference point.
double hypervolume2(Front front, const std::vector<double>& reference) {
    // Sorts by f1 ascending; ceiling holds the lowest f2 kept so far. Each point inside the
    // reference adds its strip up to that ceiling, and points not below the ceiling add nothing.
    // Example: {(0.2, 0.5), (0.5, 0.2)} with reference (1, 1) gives 0.8 * 0.5 + 0.5 * 0.3 = 0.55.
    std::sort(front.begin(), front.end());
    double volume = 0.0;
    double ceiling = reference[1];
    for (const std::vector<double>& p : front) {
        if (p[0] < reference[0] && p[1] < ceiling) {
            volume += (reference[0] - p[0]) * (ceiling - p[1]);
            ceiling = p[1];
        }
    }
    return volume;
}

// The default operators on ZDT1 for 100 generations of 100. The ideal front gives 0.87667 up to
// (1.1, 1.1) and the seeds tried reach 0.8616 to 0.8644, so 0.85 leaves room for seed-to-seed
// spread while catching a broken selection or survival.
TEST(GDE3ZDT1Test, ReachesTheHypervolumeOfAGoodRunForEachSeed) {
    // Each seed is a separate full run with fresh operators and parameters.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        PseudoRandom::setSeed(seed);
        int populationSize = 100;
        int maxIterations = 100;
        DifferentialEvolutionCrossover crossover({});
        DifferentialEvolutionSelection selection;
        GDE3 algorithm(new ZDT1(30));
        algorithm.setInputParameter("populationSize", &populationSize);
        algorithm.setInputParameter("maxIterations", &maxIterations);
        algorithm.addOperator("crossover", &crossover);
        algorithm.addOperator("selection", &selection);
        std::unique_ptr<SolutionSet> front(algorithm.execute());
        const double volume = hypervolume2(front->writeObjectivesToMatrix(), {1.1, 1.1});
        EXPECT_GE(volume, 0.85) << "seed " << seed;
        // The front returned never holds more than the population of 100.
        EXPECT_LE(front->size(), 100);
    }
}
}  // namespace
