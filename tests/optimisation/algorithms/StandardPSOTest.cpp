#include "optimisation/algorithms/StandardPSO2007.h"
#include "optimisation/algorithms/StandardPSO2011.h"
#include "tests/optimisation/algorithms/TracingProblem.h"
#include "tests/support/Fatal.h"

#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <Sphere.h>
#include <XReal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
using kovatest::exactLine;
using kovatest::TracingProblem;

const double W = 1.0 / (2.0 * std::log(2.0));
const double C = 0.5 + std::log(2.0);

// What tells the two swarms apart, as data for the shared tests.
struct Swarm2007 {
    using Swarm = StandardPSO2007;
    static constexpr const char* name = "StandardPSO2007";
    static double clampedVelocity(double) { return 0.0; }
    // Random draws of one iteration: r1 and r2 per particle.
    static int drawsPerIteration(int particles, int) { return 2 * particles; }
    // Lines of each iteration of a flat run after the first: the best value, then the new draw.
    static std::string flatIterationLines() { return "Best: 1\nRecomputing\n"; }
    static std::string firstIterationLines() { return "Best: 1\n"; }
};

struct Swarm2011 {
    using Swarm = StandardPSO2011;
    static constexpr const char* name = "StandardPSO2011";
    static double clampedVelocity(double v) { return -0.5 * v; }
    // Per particle: a new solution for the centre (one draw per variable) and a point of the sphere
    // (two per variable and one for the radius).
    static int drawsPerIteration(int particles, int variables) { return particles * (3 * variables + 1); }
    static std::string flatIterationLines() { return ""; }
    static std::string firstIterationLines() { return ""; }
};

// Opens the run's work state to the tests.
template <class S>
class Open : public S {
public:
    using S::S;
    using S::computeNewPositions;
    using S::deleteParams;
    using S::initParams;
    using S::speed;
    using S::swarm;
};

template <class S>
struct SwarmRun {
    SwarmRun(Problem* problem, int swarmSize, int maxIterations, int informants)
        : algorithm(new Open<S>(problem)), swarmSize(swarmSize), maxIterations(maxIterations), informants(informants) {
        algorithm->setInputParameter("swarmSize", &this->swarmSize);
        algorithm->setInputParameter("maxIterations", &this->maxIterations);
        algorithm->setInputParameter("numberOfParticlesToInform", &this->informants);
    }
    // Runs and returns objective 0 of the result; standard output goes to printed.
    double run() {
        testing::internal::CaptureStdout();
        SolutionSet* result = algorithm->execute();
        printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result->size(), 1);
        const double value = result->get(0)->getObjective(0);
        delete result;
        return value;
    }
    std::unique_ptr<Open<S>> algorithm;
    int swarmSize;
    int maxIterations;
    int informants;
    std::string printed;
};

// Two particles of one variable in [0, 10] at 5 and 2, informing each other (lists [0,1] and
// [1,0]), with initial velocity draws 0.5 and 0.9.
const std::vector<double> startDraws{0.5, 0.2, 0.75, 0.25, 0.5, 0.9};

template <class T>
class StandardPSOTest : public ::testing::Test {};
using Swarms = ::testing::Types<Swarm2007, Swarm2011>;
TYPED_TEST_SUITE(StandardPSOTest, Swarms);

TYPED_TEST(StandardPSOTest, ConstantsAreTheStandardOnes) {
    typename TypeParam::Swarm algorithm(nullptr);
    EXPECT_DOUBLE_EQ(algorithm.getW(), 0.7213475204444817);
    EXPECT_DOUBLE_EQ(algorithm.getC(), 1.1931471805599454);
}

TYPED_TEST(StandardPSOTest, PrintsTheStartUpStateAndReturnsTheBestInitialParticle) {
    TracingProblem* problem = new TracingProblem(1, 0.0, 10.0, kovatest::firstVariable);
    SwarmRun<typename TypeParam::Swarm> run(problem, 2, 0, 1);
    PseudoRandom::Script script(startDraws);
    EXPECT_EQ(run.run(), 2.0);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(problem->positions.size(), 2u);
    EXPECT_EQ(problem->constraintEvaluations, 0);
    std::string printed = run.printed;
    const std::size_t address = printed.find("Swarm: 0x");
    ASSERT_NE(address, std::string::npos) << printed;
    printed.replace(address + 7, printed.find('\n', address) - address - 7, "<address>");
    EXPECT_EQ(printed,
              "Swarm size: 2\n"
              "L:\n\t[0,1]\n\t[1,0]\n"
              "SwarmSize: 2\n"
              "Swarm size: 2\n"
              "list size: 2\n"
              "[0,1]\n"
              "0: 5\n"
              "1: 2\n"
              "localBest_i 5\n"
              "neighborhoodBest_i 2\n"
              "Swarm: <address>\n"
              "5\n2\n"
              "Best: 2\n");
}

TYPED_TEST(StandardPSOTest, ClampsToTheProblemLimits) {
    struct ClampCase { std::string name; double x, v, expectedX; bool isClamped; };
    for (const ClampCase& c : std::vector<ClampCase>{
             {"inside", 5.0, 2.0, 7.0, false},
             {"landsOnUpper", 8.0, 2.0, 10.0, false},
             {"beyondUpper", 8.0, 4.0, 10.0, true},
             {"landsOnLower", 2.0, -2.0, 0.0, false},
             {"beyondLower", 2.0, -4.0, 0.0, true},
         }) {
        SwarmRun<typename TypeParam::Swarm> run(new TracingProblem(1, 0.0, 10.0, kovatest::firstVariable), 1, 0, 0);
        auto& pso = *run.algorithm;
        testing::internal::CaptureStdout();
        pso.initParams();
        testing::internal::GetCapturedStdout();
        PseudoRandom::Script script({0.0});
        pso.swarm->add(new Solution(pso.getProblem()));
        XReal(pso.swarm->get(0)).setValue(0, c.x);
        pso.speed[0] = new double[1]{c.v};
        pso.computeNewPositions();
        EXPECT_EQ(XReal(pso.swarm->get(0)).getValue(0), c.expectedX) << c.name;
        EXPECT_EQ(pso.speed[0][0], c.isClamped ? TypeParam::clampedVelocity(c.v) : c.v) << c.name;
        delete[] pso.speed[0];
        pso.deleteParams();
    }
}

TYPED_TEST(StandardPSOTest, AnUnchangedBestDrawsTheInformantsAgain) {
    // On a flat objective every iteration's best equals the best so far from the second iteration
    // on, so the lists are drawn again (two particles, one draw each) after iterations 2 and 3.
    struct FlatCase { int maxIterations; int redraws; };
    for (const FlatCase& c : std::vector<FlatCase>{{1, 0}, {3, 2}}) {
        SwarmRun<typename TypeParam::Swarm> run(new TracingProblem(1, 0.0, 10.0, kovatest::flat), 2, c.maxIterations, 1);
        PseudoRandom::Script script(std::vector<double>(100, 0.5));
        run.run();
        const int startDraws = 2 + 2 + 2;  // positions, informants, velocities
        EXPECT_EQ(script.drawsTaken(),
                  startDraws + c.maxIterations * TypeParam::drawsPerIteration(2, 1) + c.redraws * 2)
            << c.maxIterations;
        std::string loopLines = c.maxIterations > 0 ? TypeParam::firstIterationLines() : "";
        for (int i = 1; i < c.maxIterations; ++i) loopLines += TypeParam::flatIterationLines();
        const std::string ending = "1\n1\nBest: 1\n" + loopLines;
        ASSERT_GE(run.printed.size(), ending.size());
        EXPECT_EQ(run.printed.substr(run.printed.size() - ending.size()), ending) << c.maxIterations;
    }
}

TYPED_TEST(StandardPSOTest, TiedInformantsLeaveTheParticleItsOwnBest) {
    // Particles at 3 and 7 score |x - 5| = 2 both, inform each other and start at rest. The earlier
    // informant, the particle itself, wins the tie: with no better informant and p = x, neither
    // moves. Taking the other particle would pull each toward it.
    TracingProblem* problem = new TracingProblem(1, 0.0, 10.0, [](const std::vector<double>& x) {
        return std::fabs(x[0] - 5.0);
    });
    SwarmRun<typename TypeParam::Swarm> run(problem, 2, 1, 1);
    std::vector<double> draws{0.3, 0.7, 0.75, 0.25, 0.3, 0.7};  // positions, informants, velocities
    draws.resize(draws.size() + TypeParam::drawsPerIteration(2, 1), 0.5);
    PseudoRandom::Script script(draws);
    run.run();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(problem->positions, (std::vector<std::vector<double>>{{3}, {7}, {3}, {7}}));
}

TYPED_TEST(StandardPSOTest, ImprovesOnSphereAndRunsAgain) {
    // Seeded. The best of 20 random points of the 10-variable sphere lies near 50. The informants
    // are rarely drawn again (only when the best current value repeats the best so far), so both
    // swarms converge slowly, but every seed tried ends below 1.3 after 300 iterations; the bound
    // only has to tell a working swarm from a broken one.
    SwarmRun<typename TypeParam::Swarm> run(new Sphere(10), 20, 300, 3);
    PseudoRandom::setSeed(23);
    const double first = run.run();
    EXPECT_LT(first, 2.0);
    PseudoRandom::setSeed(23);
    EXPECT_EQ(run.run(), first);
}

// One iteration from the start of startDraws: particle 1 is its own best informant, particle 0
// learns from particle 1.
TEST(StandardPSO2007Test, OneIterationFollowsTheVelocityRule) {
    TracingProblem* problem = new TracingProblem(1, 0.0, 10.0, kovatest::firstVariable);
    SwarmRun<StandardPSO2007> run(problem, 2, 1, 1);
    std::vector<double> draws = startDraws;
    draws.insert(draws.end(), {0.3, 0.5,    // particle 0: r1, r2 in [0, C)
                               0.3, 0.3});  // particle 1
    PseudoRandom::Script script(draws);
    run.run();
    // Initial velocities (5 - 5) / 2 = 0 and (9 - 2) / 2 = 3.5; particle 0 gets only the social
    // pull r2 (2 - 5), particle 1 only its inertia.
    ASSERT_EQ(problem->positions.size(), 4u);
    EXPECT_NEAR(problem->positions[2][0], 5.0 + 0.5 * C * (2.0 - 5.0), 1e-12);
    EXPECT_NEAR(problem->positions[3][0], 2.0 + W * 3.5, 1e-12);
    EXPECT_NE(run.printed.find("Best: 3.21028\n"), std::string::npos) << run.printed;
}

// The second iteration, where a particle no longer stands on its best: particle 1 moved away from
// 2 and stayed its own best informant, particle 0 improved and still learns from particle 1.
TEST(StandardPSO2007Test, ASecondIterationPullsOnlyTowardAnOwnBestLeftBehind) {
    TracingProblem* problem = new TracingProblem(1, 0.0, 10.0, kovatest::firstVariable);
    SwarmRun<StandardPSO2007> run(problem, 2, 2, 1);
    std::vector<double> draws = startDraws;
    draws.insert(draws.end(), {0.3, 0.5, 0.3, 0.3,    // the iteration above
                               0.3, 0.5, 0.4, 0.6});  // r1, r2 of particle 0, then of particle 1
    PseudoRandom::Script script(draws);
    run.run();
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_EQ(problem->positions.size(), 6u);
    const double x0 = 5.0 - 1.5 * C, v0 = -1.5 * C;  // after the first iteration
    const double x1 = 2.0 + W * 3.5, v1 = W * 3.5;
    EXPECT_NEAR(problem->positions[4][0], x0 + W * v0 + 0.5 * C * (2.0 - x0), 1e-12);
    // One pull toward the own best, not two: r2 (0.6 C) stays out.
    EXPECT_NEAR(problem->positions[5][0], x1 + W * v1 + 0.4 * C * (2.0 - x1), 1e-12);
}

TEST(StandardPSO2011Test, OneIterationMovesAroundTheCentreOfGravity) {
    TracingProblem* problem = new TracingProblem(1, 0.0, 10.0, kovatest::firstVariable);
    SwarmRun<StandardPSO2011> run(problem, 2, 1, 1);
    std::vector<double> draws = startDraws;
    // Per particle: the centre's own random variable, then the sphere point: two values for a
    // positive normal and 0.5 for the radius, so the point is +0.5 in one dimension.
    draws.insert(draws.end(), {0.3, 0.5, 0.0, 0.5,
                               0.3, 0.5, 0.0, 0.5});
    PseudoRandom::Script script(draws);
    run.run();
    EXPECT_EQ(script.remaining(), 0);
    // Initial velocities -5 + 0.5 * 10 = 0 and -2 + 0.9 * 10 = 7. Particle 0's centre is
    // 5 + C ((5 + 2) - 10) / 3 = 5 - C at distance C, so it moves to 5 - C + 0.5 C. Particle 1 is
    // its own best: the centre is the particle itself, the radius 0, and only inertia moves it.
    ASSERT_EQ(problem->positions.size(), 4u);
    EXPECT_NEAR(problem->positions[2][0], 5.0 - 0.5 * C, 1e-12);
    EXPECT_NEAR(problem->positions[3][0], 2.0 + W * 7.0, 1e-12);
    const std::string ending = "\n5\n2\nBest: 2\n";  // the iteration printed nothing
    ASSERT_GE(run.printed.size(), ending.size());
    EXPECT_EQ(run.printed.substr(run.printed.size() - ending.size()), ending);
}

// The second iteration of the run above: particle 1 left its best, 2, and is still its own best
// informant; particle 0 improved and still learns from particle 1. Each sphere point is again +0.5.
TEST(StandardPSO2011Test, ASecondIterationMeasuresTheRadiusFromTheParticle) {
    TracingProblem* problem = new TracingProblem(1, 0.0, 10.0, kovatest::firstVariable);
    SwarmRun<StandardPSO2011> run(problem, 2, 2, 1);
    std::vector<double> draws = startDraws;
    for (int move = 0; move < 2 * 2; ++move) draws.insert(draws.end(), {0.3, 0.5, 0.0, 0.5});  // as above
    PseudoRandom::Script script(draws);
    run.run();
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_EQ(problem->positions.size(), 6u);
    const double x0 = 5.0 - 0.5 * C, v0 = -0.5 * C;  // after the first iteration
    const double x1 = 2.0 + W * 7.0, v1 = W * 7.0;
    // Particle 0: centre x0 + C (2 - x0) / 3 at distance C (x0 - 2) / 3, the point half of that
    // back toward x0.
    EXPECT_NEAR(problem->positions[4][0], x0 + W * v0 - C * (x0 - 2.0) / 6.0, 1e-12);
    // Particle 1: centre x1 + C (2 - x1) / 2 at distance C (x1 - 2) / 2 from the particle (from
    // its best, 2, it would be (1 - C / 2) (x1 - 2)).
    EXPECT_NEAR(problem->positions[5][0], x1 + W * v1 - C * (x1 - 2.0) / 4.0, 1e-12);
}

template <class T>
class StandardPSODeathTest : public ::testing::Test {};
TYPED_TEST_SUITE(StandardPSODeathTest, Swarms);

TYPED_TEST(StandardPSODeathTest, RefusesMissingInputsAndNegativeSwarms) {
    struct InputCase { std::string missing; int swarmSize; std::string message; };
    const std::string where = std::string(TypeParam::name) + ".execute: ";
    for (const InputCase& c : std::vector<InputCase>{
             {"swarmSize", 2, where + "input parameter \"swarmSize\" is not set"},
             {"maxIterations", 2, where + "input parameter \"maxIterations\" is not set"},
             {"numberOfParticlesToInform", 2, where + "input parameter \"numberOfParticlesToInform\" is not set"},
             {"", -1, where + "swarmSize (-1) must not be negative"},
         }) {
        SwarmRun<typename TypeParam::Swarm> run(new TracingProblem(1, 0.0, 1.0, kovatest::firstVariable), c.swarmSize, 5, 1);
        if (!c.missing.empty()) run.algorithm->setInputParameter(c.missing, nullptr);
        EXPECT_FATAL_ON_STDERR(run.algorithm->execute(), exactLine(c.message)) << c.message;
    }
}

TYPED_TEST(StandardPSODeathTest, AnEmptySwarmEndsAtParticleZerosInformants) {
    SwarmRun<typename TypeParam::Swarm> run(new TracingProblem(1, 0.0, 1.0, kovatest::firstVariable), 0, 5, 1);
    EXPECT_FATAL_ON_STDERR(run.algorithm->execute(),
                           exactLine("Error in AdaptiveRandomNeighborhood.getNeighborsthe parameter 0 is less than 0"));
    EXPECT_FATAL_ON_STDOUT(run.algorithm->execute(),
                           "^Swarm size: 0\nL:\nSwarmSize: 0\nSwarm size: 0\nlist size: 0\n$");
}
}  // namespace
