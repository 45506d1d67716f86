/*
 * Tests PSO's velocity and position rules, its choice of result and its input checks.
 * TracingProblem records every evaluated position, and PseudoRandom::Script supplies the initial
 * positions and the two random factors per particle and iteration. Whole trajectories can
 * therefore be compared with hand-computed values. OpenPSO exposes the swarm, the speeds and the
 * helper steps so single steps can run between initParams and deleteParams. SwarmRun keeps the int
 * inputs alive beside the algorithm that points at them.
 */
#include "optimisation/algorithms/PSO.h"
#include "optimisation/core/Operator.h"
#include "tests/optimisation/algorithms/StepScript.h"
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

// The constriction coefficient for c1 = c2 = 2.05, as the first constriction case checks. The
// trajectory test multiplies velocities by it.
const double chi = 0.7298437881283576;

// Opens the run's work state to the tests.
class OpenPSO : public PSO {
public:
    using PSO::PSO;
    using PSO::computeNewPositions;
    using PSO::deleteParams;
    using PSO::initParams;
    using PSO::mopsoMutation;
    using PSO::speed;
    using PSO::swarm;
};

// Inputs of one run; they outlive the algorithm that points at them.
struct SwarmRun {
    // Parameters are passed as addresses of this struct's fields, so the struct must outlive every
    // execute.
    SwarmRun(Problem* problem, int swarmSize, int maxIterations)
        : algorithm(new OpenPSO(problem)), swarmSize(swarmSize), maxIterations(maxIterations) {
        algorithm->setInputParameter("swarmSize", &this->swarmSize);
        algorithm->setInputParameter("maxIterations", &this->maxIterations);
    }
    std::unique_ptr<OpenPSO> algorithm;
    int swarmSize;
    int maxIterations;
};

// Expects exactly one best solution. Takes the result, deletes it and returns only the copied
// objective value.
double objectiveOf(SolutionSet* result) {
    EXPECT_EQ(result->size(), 1);
    const double value = result->get(0)->getObjective(0);
    delete result;
    return value;
}

TEST(PSOTest, ConstrictionCoefficientOfWorkedConstants) {
    struct ConstrictionCase { double c1, c2, expected; };
    PSO algorithm(nullptr);
    // For rho = c1 + c2 above 4, the expectations fit 2 / |2 - rho - sqrt(rho^2 - 4 rho)|; rho = 6
    // gives 2 / (4 + sqrt(12)). Any rho of 4 or less gives 1.
    for (const ConstrictionCase& c : std::vector<ConstrictionCase>{
             {2.05, 2.05, chi},
             {2.0, 2.0, 1.0},  // rho = 4 is not above 4
             {1.0, 0.5, 1.0},
             {3.0, 3.0, 2.0 / (4.0 + std::sqrt(12.0))},
         }) {
        EXPECT_DOUBLE_EQ(algorithm.constrictionCoefficient(c.c1, c.c2), c.expected) << c.c1 << " " << c.c2;
    }
}

TEST(PSOTest, UnusedHelpersOfTheClass) {
    PSO algorithm(nullptr);
    // The weight falls linearly from 0.9 at iteration 0 to 0.4 at the last; halfway it is 0.9 -
    // 0.5 * 0.5 = 0.65.
    EXPECT_DOUBLE_EQ(algorithm.inertiaWeight(0, 10, 0.9, 0.4), 0.9);
    EXPECT_DOUBLE_EQ(algorithm.inertiaWeight(5, 10, 0.9, 0.4), 0.65);
    EXPECT_DOUBLE_EQ(algorithm.inertiaWeight(10, 10, 0.9, 0.4), 0.4);
    double bound = 1.0;
    // With these arguments, the velocity comes back unchanged even though it lies beyond the bound
    // 1.0.
    EXPECT_EQ(algorithm.velocityConstriction(-3.5, &bound, &bound, 0, 0), -3.5);
}

TEST(PSOTest, ZeroIterationsReturnACopyOfTheBestInitialParticle) {
    // firstVariable makes the objective equal the position, so the lowest position is the best
    // particle.
    TracingProblem* problem = new TracingProblem(1, 0.0, 1.0, kovatest::firstVariable);
    SwarmRun run(problem, 4, 0);
    // The draws place the particles at 0.75, 0.25, 0.5 and 0.25; the best value, 0.25, occurs
    // twice.
    PseudoRandom::Script script({0.75, 0.25, 0.5, 0.25});
    SolutionSet* result = run.algorithm->execute();
    EXPECT_EQ(problem->positions.size(), 4u);
    // Only the four initial evaluations happen, and none of them adds a constraint evaluation.
    EXPECT_EQ(problem->constraintEvaluations, 0);
    // The algorithm is deleted before the result is read, so the result must hold its own copy.
    run.algorithm.reset();
    EXPECT_EQ(objectiveOf(result), 0.25);
}

TEST(PSOTest, ParticlesFollowTheConstrictedVelocityRule) {
    // Particle 1 at 0.2 is its own and the global best, so it never moves; particle 0 at 0.5 is
    // pulled toward it, then drifts on its constricted velocity alone.
    TracingProblem* problem = new TracingProblem(1, 0.0, 1.0, kovatest::firstVariable);
    SwarmRun run(problem, 2, 2);
    PseudoRandom::Script script({0.5, 0.2,     // initial positions
                                 0.25, 0.5,    // iteration 1, particle 0: r1, r2
                                 0.9, 0.9,     // particle 1
                                 0.0, 0.0,     // iteration 2, particle 0
                                 0.3, 0.3});   // particle 1
    delete run.algorithm->execute();
    // Particle 0's own best is its current position, so only the global pull counts: chi * 2.05 *
    // 0.5 * (0.2 - 0.5) ≈ -0.2244. That moves it to ≈ 0.2756, still worse than 0.2.
    const double v1 = chi * (2.05 * 0.5 * (0.2 - 0.5));
    const double x1 = 0.5 + v1;
    // In iteration 2 both factors are 0, so the new velocity is chi times the old one and the last
    // position is ≈ 0.1118. Each particle adds one evaluation per iteration after the two initial
    // ones.
    const std::vector<std::vector<double>> expected{{0.5}, {0.2}, {x1}, {0.2}, {x1 + chi * v1}, {0.2}};
    ASSERT_EQ(problem->positions.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(problem->positions[k][0], expected[k][0], 1e-15) << "evaluation " << k;
    }
}

TEST(PSOTest, ClampsToTheProblemLimitsAndKeepsTheVelocity) {
    struct ClampCase { std::string name; double x, v, expectedX; };
    for (const ClampCase& c : std::vector<ClampCase>{
             {"inside", 0.5, 0.25, 0.75},
             {"landsOnUpper", 0.75, 0.25, 1.0},
             {"beyondUpper", 0.75, 0.5, 1.0},
             {"landsOnLower", 0.25, -0.25, 0.0},
             {"beyondLower", 0.25, -0.5, 0.0},
         }) {
        SwarmRun run(new TracingProblem(1, 0.0, 1.0, kovatest::firstVariable), 1, 0);
        OpenPSO& pso = *run.algorithm;
        // initParams has to run before the swarm and speed arrays are touched, and deleteParams
        // ends each case.
        pso.initParams();
        PseudoRandom::Script script({0.0});
        pso.swarm->add(new Solution(pso.getProblem()));
        XReal(pso.swarm->get(0)).setValue(0, c.x);
        // The velocity is set directly, so one position update adds it to x.
        pso.speed[0] = new double[1]{c.v};
        pso.computeNewPositions();
        // A position past either limit is set to that limit; for example, 0.75 + 0.5 becomes 1.0.
        EXPECT_EQ(XReal(pso.swarm->get(0)).getValue(0), c.expectedX) << c.name;
        // The velocity keeps its value even when the position was clamped.
        EXPECT_EQ(pso.speed[0][0], c.v) << c.name;
        pso.deleteParams();
    }
}

TEST(PSOTest, TiesKeepTheStoredBests) {
    // On a flat objective no particle ever improves, so the global best stays particle 0's start
    // and particle 0, pulled only toward itself, never moves.
    TracingProblem* problem = new TracingProblem(2, -1.0, 1.0, kovatest::flat);
    SwarmRun run(problem, 3, 20);
    PseudoRandom::setSeed(7);
    delete run.algorithm->execute();
    // Three particles, each evaluated once at the start and once in each of 20 iterations,
    // recorded in particle order.
    ASSERT_EQ(problem->positions.size(), 3u * 21u);
    for (std::size_t k = 3; k < problem->positions.size(); k += 3) {
        // Every third record belongs to particle 0.
        EXPECT_EQ(problem->positions[k], problem->positions[0]) << "iteration " << k / 3;
    }
    // Particle 1, pulled toward particle 0's start, moves in the first iteration.
    EXPECT_NE(problem->positions[4], problem->positions[1]);
}

TEST(PSOTest, ResultIsTheBestCurrentPositionNotTheBestEverSeen) {
    // In evaluation order, the particles score 1.0 and 2.0 at the start and 5.0 and 3.0 after the
    // single iteration.
    SwarmRun run(new kovatest::ScriptedProblem(1, {{1.0}, {2.0}, {5.0}, {3.0}}), 2, 1);
    PseudoRandom::setSeed(3);
    // 3.0 is the better current score, although 1.0 was seen earlier.
    EXPECT_EQ(objectiveOf(run.algorithm->execute()), 3.0);
}

TEST(PSOTest, ImprovesOnSphereAndRunsAgain) {
    // Seeded. The best of 20 random points of the 10-variable sphere lies near 50; one random factor
    // per particle (not per variable) makes the swarm stall early, but every seed tried ends
    // below 0.6 after 300 iterations, so 1.0 tells a working swarm from a broken one.
    SwarmRun run(new Sphere(10), 20, 300);
    PseudoRandom::setSeed(11);
    const double first = objectiveOf(run.algorithm->execute());
    EXPECT_LT(first, 1.0);
    // Reseeding and running the same object again must repeat the result exactly, so a second
    // execute does not carry over state from the first.
    PseudoRandom::setSeed(11);
    EXPECT_EQ(objectiveOf(run.algorithm->execute()), first);
}

TEST(PSOTest, MopsoMutationTouchesEverySixthParticle) {
    class RecordingMutation : public Operator {
    public:
        void* execute(void* object) override {
            touched.push_back(static_cast<Solution*>(object));
            return object;
        }
        std::vector<Solution*> touched;
    } mutation;
    SwarmRun run(new TracingProblem(1, 0.0, 1.0, kovatest::firstVariable), 13, 0);
    run.algorithm->addOperator("mutation", &mutation);
    OpenPSO& pso = *run.algorithm;
    pso.initParams();
    PseudoRandom::setSeed(5);
    // Thirteen particles give indices 0 to 12.
    for (int i = 0; i < 13; ++i) pso.swarm->add(new Solution(pso.getProblem()));
    pso.mopsoMutation(0, 0);
    // With the arguments (0, 0), the mutation reaches indices 0, 6 and 12, compared by pointer.
    EXPECT_EQ(mutation.touched,
              (std::vector<Solution*>{pso.swarm->get(0), pso.swarm->get(6), pso.swarm->get(12)}));
    pso.deleteParams();
}

TEST(PSODeathTest, RefusesMissingInputsAndEmptySwarms) {
    struct InputCase { std::string name; int* swarmSize; int* maxIterations; std::string message; };
    int zero = 0, negative = -2, ten = 10;
    // A null pointer leaves that input unset. Zero and negative sizes are both refused, and the
    // message includes the size given.
    for (const InputCase& c : std::vector<InputCase>{
             {"noSwarmSize", nullptr, &ten, "PSO.execute: input parameter \"swarmSize\" is not set"},
             {"noMaxIterations", &ten, nullptr, "PSO.execute: input parameter \"maxIterations\" is not set"},
             {"emptySwarm", &zero, &ten, "PSO.execute: swarmSize (0) must be at least 1"},
             {"negativeSwarm", &negative, &ten, "PSO.execute: swarmSize (-2) must be at least 1"},
         }) {
        PSO algorithm(new TracingProblem(1, 0.0, 1.0, kovatest::firstVariable));
        algorithm.setInputParameter("swarmSize", c.swarmSize);
        algorithm.setInputParameter("maxIterations", c.maxIterations);
        EXPECT_FATAL_ON_STDERR(algorithm.execute(), exactLine(c.message)) << c.name;
    }
}

TEST(PSODeathTest, MopsoMutationNeedsTheMutation) {
    SwarmRun run(new TracingProblem(1, 0.0, 1.0, kovatest::firstVariable), 1, 0);
    run.algorithm->initParams();
    // mopsoMutation checks for the operator itself, without going through execute.
    EXPECT_FATAL_ON_STDERR(run.algorithm->mopsoMutation(0, 0),
                           exactLine("PSO.mopsoMutation: operator \"mutation\" is not set"));
    run.algorithm->deleteParams();
}
}  // namespace
