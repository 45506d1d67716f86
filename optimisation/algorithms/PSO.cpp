/*
 * Implements a single-objective particle swarm. The constructor builds an objective-0 comparator
 * and a best-solution selector over it. Each execute allocates the run state in initParams and
 * evaluates a first swarm. It then iterates velocity update, clamped move and re-evaluation,
 * updating each particle's best and the global best. The answer is picked from the current swarm
 * by the selector, then deleteParams frees the run state; execute needs globalBest null at the
 * start, as the default and deleteParams leave it.
 */
#include "optimisation/algorithms/PSO.h"

#include "optimisation/core/Operator.h"

#include <BestSolutionSelection.h>
#include <ObjectiveComparator.h>
#include <Problem.h>
#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <XReal.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {
const double acceleration = 2.05;
}  // namespace

PSO::PSO(Problem* problem) : Algorithm(problem) {
    comparator = new ObjectiveComparator(0);
    std::map<std::string, void*> parameters;
    // The selector reads its comparator from the "comparator" entry of this map.
    parameters["comparator"] = comparator;
    bestSolutionSelector = new BestSolutionSelection(parameters);
}

PSO::~PSO() {
    delete bestSolutionSelector;
    delete comparator;
}

double PSO::constrictionCoefficient(double c1, double c2) {
    const double rho = c1 + c2;
    if (rho <= 4) {
        return 1.0;
    }
    // With c1 = c2 = 2.05: rho = 4.1 and sqrt(16.81 - 16.4) ≈ 0.6403, so chi = 2 / |2 - 4.1 -
    // 0.6403| ≈ 0.7298.
    return 2 / std::fabs(2 - rho - std::sqrt(rho * rho - 4.0 * rho));
}

double PSO::inertiaWeight(int iteration, int maxIterations, double wmax, double wmin) {
    // Example: wmax 0.9 and wmin 0.4 at iteration 50 of 100 give 0.9 - 0.5 × 0.5 = 0.65.
    return wmax - ((wmax - wmin) * static_cast<double>(iteration) / static_cast<double>(maxIterations));
}

double PSO::velocityConstriction(double v, double*, double*, int, int) {
    return v;
}

void PSO::initParams() {
    requireProblem("PSO.execute");
    swarmSize = requireIntInput("PSO.execute", "swarmSize");
    maxIterations = requireIntInput("PSO.execute", "maxIterations");
    if (swarmSize < 1) {
        std::cerr << "PSO.execute: swarmSize (" << swarmSize << ") must be at least 1" << std::endl;
        exit(-1);
    }
    mutation = getOperator("mutation");
    iteration = 0;
    swarm = new SolutionSet(swarmSize);
    // Both arrays are value-initialised to null, so deleteParams can free every entry even where
    // none was filled.
    localBest = new Solution*[swarmSize]();
    speed = new double*[swarmSize]();
}

void PSO::deleteParams() {
    for (int i = 0; i < swarmSize; ++i) {
        delete[] speed[i];
        delete localBest[i];
    }
    delete[] speed;
    speed = nullptr;
    delete[] localBest;
    localBest = nullptr;
    // Resetting to null lets the next execute's first particle become the global best.
    delete globalBest;
    globalBest = nullptr;
    delete swarm;
    swarm = nullptr;
}

void PSO::computeSpeed(int, int) {
    const double chi = constrictionCoefficient(acceleration, acceleration);
    XReal bestGlobal(globalBest);
    for (int i = 0; i < swarm->size(); ++i) {
        XReal particle(swarm->get(i));
        XReal bestParticle(localBest[i]);
        // r1 and r2 are drawn once per particle and shared by all of its variables.
        const double r1 = PseudoRandom::randDouble(r1Low, r1High);
        const double r2 = PseudoRandom::randDouble(r2Low, r2High);
        for (int j = 0; j < particle.size(); ++j) {
            const double x = particle.getValue(j);
            // This is the constricted update without an inertia weight: v = chi (v + c r1 (pbest -
            // x) + c r2 (gbest - x)).
            speed[i][j] = chi * (speed[i][j] + acceleration * r1 * (bestParticle.getValue(j) - x) +
                                 acceleration * r2 * (bestGlobal.getValue(j) - x));
        }
    }
}

void PSO::computeNewPositions() {
    for (int i = 0; i < swarm->size(); ++i) {
        XReal particle(swarm->get(i));
        for (int j = 0; j < particle.size(); ++j) {
            // The velocity factors default to 1.0, so a clamped component keeps its velocity and
            // pushes against the limit again on the next step.
            particle.setValue(j, particle.getValue(j) + speed[i][j]);
            if (particle.getValue(j) < problem->getLowerLimit(j)) {
                particle.setValue(j, problem->getLowerLimit(j));
                speed[i][j] = speed[i][j] * lowerBoundVelocityFactor;
            }
            if (particle.getValue(j) > problem->getUpperLimit(j)) {
                particle.setValue(j, problem->getUpperLimit(j));
                speed[i][j] = speed[i][j] * upperBoundVelocityFactor;
            }
        }
    }
}

void PSO::mopsoMutation(int, int) {
    if (mutation == nullptr) {
        std::cerr << "PSO.mopsoMutation: operator \"mutation\" is not set" << std::endl;
        exit(-1);
    }
    for (int i = 0; i < swarm->size(); i += 6) {
        mutation->execute(swarm->get(i));
    }
}

SolutionSet* PSO::execute() {
    initParams();
    const int variables = problem->getNumberOfVariables();

    for (int i = 0; i < swarmSize; ++i) {
        Solution* particle = new Solution(problem);
        problem->evaluate(particle);
        swarm->add(particle);
        // Strictly better only: of equal particles the earliest stays the global best.
        if (globalBest == nullptr || particle->getObjective(0) < globalBest->getObjective(0)) {
            delete globalBest;
            globalBest = new Solution(particle);
        }
    }
    for (int i = 0; i < swarmSize; ++i) {
        // Velocities start at zero, and each localBest still equals its particle. The first update
        // is therefore driven only by the pull toward globalBest.
        speed[i] = new double[variables]();
    }
    for (int i = 0; i < swarmSize; ++i) {
        localBest[i] = new Solution(swarm->get(i));
    }

    while (iteration < maxIterations) {
        // The swarm's best is looked up every iteration but not used.
        delete static_cast<int*>(bestSolutionSelector->execute(swarm));
        computeSpeed(iteration, maxIterations);
        computeNewPositions();
        for (int i = 0; i < swarm->size(); ++i) {
            problem->evaluate(swarm->get(i));
        }
        for (int j = 0; j < swarm->size(); ++j) {
            Solution* particle = swarm->get(j);
            // Only strict improvements replace a best, so ties keep the older one, as in the
            // initial pass.
            if (particle->getObjective(0) < localBest[j]->getObjective(0)) {
                delete localBest[j];
                localBest[j] = new Solution(particle);
            }
            if (particle->getObjective(0) < globalBest->getObjective(0)) {
                delete globalBest;
                globalBest = new Solution(particle);
            }
        }
        ++iteration;
    }

    // The selector returns a newly allocated index, which is deleted once the copy is made.
    int* bestIndex = static_cast<int*>(bestSolutionSelector->execute(swarm));
    SolutionSet* result = new SolutionSet(1);
    result->add(new Solution(swarm->get(*bestIndex)));
    delete bestIndex;
    // deleteParams runs after the copy because it deletes the swarm the result was copied from.
    deleteParams();
    return result;
}
