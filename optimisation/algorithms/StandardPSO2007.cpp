/*
 * Runs a single-objective particle swarm. execute calls initParams, fills the swarm with evaluated
 * random particles and gives each one a velocity, a local-best copy and an informant best. It then
 * repeats computeSpeed, computeNewPositions, evaluation, the local-best update and the informant
 * refresh. localBest owns its copies and neighborhoodBest only points into localBest, so
 * neighborhoodBest must be recomputed after any local best is replaced and before computeSpeed
 * reads it again. The run ends by copying out the best particle and freeing every per-run
 * allocation.
 */
#include "optimisation/algorithms/StandardPSO2007.h"

#include "optimisation/core/Operator.h"
#include "optimisation/util/AdaptiveRandomNeighborhood.h"

#include <BestSolutionSelection.h>
#include <ObjectiveComparator.h>
#include <Problem.h>
#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <XReal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <vector>

// W ≈ 0.7213 and C ≈ 1.1931. The comparator reaches the selector through its parameter map, so
// swarm->best and the selector both rank by objective 0.
StandardPSO2007::StandardPSO2007(Problem* problem) : Algorithm(problem) {
    W = 1.0 / (2.0 * std::log(2.0));
    C = 1.0 / 2.0 + std::log(2.0);
    comparator = new ObjectiveComparator(0);
    std::map<std::string, void*> parameters;
    parameters["comparator"] = comparator;
    bestSolutionSelector = new BestSolutionSelection(parameters);
}

StandardPSO2007::~StandardPSO2007() {
    delete comparator;
    delete bestSolutionSelector;
}

double StandardPSO2007::getW() {
    return W;
}

double StandardPSO2007::getC() {
    return C;
}

void StandardPSO2007::initParams() {
    requireProblem("StandardPSO2007.execute");
    swarmSize = requireIntInput("StandardPSO2007.execute", "swarmSize");
    maxIterations = requireIntInput("StandardPSO2007.execute", "maxIterations");
    numberOfParticlesToInform = requireIntInput("StandardPSO2007.execute", "numberOfParticlesToInform");
    if (swarmSize < 0) {
        std::cerr << "StandardPSO2007.execute: swarmSize (" << swarmSize << ") must not be negative" << std::endl;
        exit(-1);
    }
    std::cout << "Swarm size: " << swarmSize << std::endl;
    iteration = 0;
    swarm = new SolutionSet(swarmSize);
    // The trailing () sets every entry to null until execute fills it.
    localBest = new Solution*[swarmSize]();
    neighborhoodBest = new Solution*[swarmSize]();
    speed = new double*[swarmSize]();
}

void StandardPSO2007::deleteParams() {
    delete swarm;
    swarm = nullptr;
    delete[] localBest;
    localBest = nullptr;
    delete[] neighborhoodBest;
    neighborhoodBest = nullptr;
    delete[] speed;
    speed = nullptr;
}

Solution* StandardPSO2007::getNeighborBest(int i) {
    // informants[0] is read unguarded, so every list must be non-empty. Example: informants 4, 1,
    // 7 with local bests 2.0, 2.0, 1.5 return localBest[7]; if 7 held 2.0, localBest[4] would win.
    const std::vector<int> informants = neighborhood->getNeighbors(i);
    Solution* best = localBest[informants[0]];
    for (std::size_t k = 1; k < informants.size(); ++k) {
        if (localBest[informants[k]]->getObjective(0) < best->getObjective(0)) {
            best = localBest[informants[k]];
        }
    }
    return best;
}

// Each component becomes W*v + r1*(p - x), plus r2*(l - x) when an informant is better. r1 and r2
// are drawn once per particle and shared by all its variables, and r2 is drawn even when unused,
// so the random sequence does not depend on isOwnBest. Example: v = 1, r1 = 0.5, p = 3, x = 2 and
// own best give v ≈ 0.7213 + 0.5 = 1.2213.
void StandardPSO2007::computeSpeed() {
    for (int i = 0; i < swarmSize; ++i) {
        XReal particle(swarm->get(i));
        XReal bestParticle(localBest[i]);
        XReal bestInformant(neighborhoodBest[i]);
        const double r1 = PseudoRandom::randDouble(0, C);
        const double r2 = PseudoRandom::randDouble(0, C);
        // No informant better than the particle's own best: the social term would repeat the
        // cognitive one.
        const bool isOwnBest = localBest[i] == neighborhoodBest[i];
        for (int j = 0; j < particle.getNumberOfDecisionVariables(); ++j) {
            const double x = particle.getValue(j);
            if (isOwnBest) {
                speed[i][j] = W * speed[i][j] + r1 * (bestParticle.getValue(j) - x);
            } else {
                speed[i][j] = W * speed[i][j] + r1 * (bestParticle.getValue(j) - x) +
                              r2 * (bestInformant.getValue(j) - x);
            }
        }
    }
}

// The upper check runs on the value the lower check left. Example: x = 0.9, v = 0.3 and limits 0
// to 1 give 1.2, which is clamped to 1 with v set to 0. The particle's variable count must match
// each speed row's length, problem->getNumberOfVariables.
void StandardPSO2007::computeNewPositions() {
    for (int i = 0; i < swarmSize; ++i) {
        XReal particle(swarm->get(i));
        for (int j = 0; j < particle.getNumberOfDecisionVariables(); ++j) {
            particle.setValue(j, particle.getValue(j) + speed[i][j]);
            if (particle.getValue(j) < problem->getLowerLimit(j)) {
                particle.setValue(j, problem->getLowerLimit(j));
                speed[i][j] = 0.0;
            }
            if (particle.getValue(j) > problem->getUpperLimit(j)) {
                particle.setValue(j, problem->getUpperLimit(j));
                speed[i][j] = 0.0;
            }
        }
    }
}

SolutionSet* StandardPSO2007::execute() {
    initParams();
    const int variables = problem->getNumberOfVariables();

    for (int i = 0; i < swarmSize; ++i) {
        Solution* particle = new Solution(problem);
        problem->evaluate(particle);
        swarm->add(particle);
    }
    neighborhood = new AdaptiveRandomNeighborhood(swarm, numberOfParticlesToInform);
    std::cout << "SwarmSize: " << swarmSize << std::endl;
    std::cout << "Swarm size: " << swarm->size() << std::endl;
    std::cout << "list size: " << neighborhood->getNeighborhood().size() << std::endl;

    // The velocity is half the step to a random point within the variable's bounds. Example:
    // bounds 0 to 10, x = 4 and a draw of 8 give v = (8 - 4) * 0.5 = 2.
    for (int i = 0; i < swarmSize; ++i) {
        XReal particle(swarm->get(i));
        speed[i] = new double[variables];
        for (int j = 0; j < variables; ++j) {
            speed[i][j] = (PseudoRandom::randDouble(particle.getLowerBound(j), particle.getUpperBound(j)) -
                           particle.getValue(j)) * 0.5;
        }
    }
    // These are copies, so moving the swarm leaves them in place; they must exist before
    // getNeighborBest reads them.
    for (int i = 0; i < swarmSize; ++i) {
        localBest[i] = new Solution(swarm->get(i));
    }
    for (int i = 0; i < swarmSize; ++i) {
        neighborhoodBest[i] = getNeighborBest(i);
    }

    // Start-up state; particle 0's informants end the process on an empty swarm.
    const std::vector<int> informants = neighborhood->getNeighbors(0);
    std::cout << "[";
    for (std::size_t k = 0; k < informants.size(); ++k) {
        std::cout << (k > 0 ? "," : "") << informants[k];
    }
    std::cout << "]" << std::endl;
    for (int k : informants) {
        std::cout << k << ": " << localBest[k]->getObjective(0) << std::endl;
    }
    std::cout << "localBest_i " << localBest[0]->getObjective(0) << std::endl;
    std::cout << "neighborhoodBest_i " << getNeighborBest(0)->getObjective(0) << std::endl;
    std::cout << "Swarm: " << static_cast<void*>(swarm) << std::endl;
    swarm->printObjectives();
    std::cout << "Best: " << swarm->best(comparator)->getObjective(0) << std::endl;

    // Starting at the largest double makes the first finite best a record rather than a stall.
    // Example: bests of 5, 3, 3 trigger a recompute in the third iteration.
    double bestSoFar = std::numeric_limits<double>::max();
    while (iteration < maxIterations) {
        computeSpeed();
        computeNewPositions();
        for (int i = 0; i < swarmSize; ++i) {
            problem->evaluate(swarm->get(i));
        }
        for (int j = 0; j < swarmSize; ++j) {
            Solution* particle = swarm->get(j);
            // The comparison is strict: an equal value keeps the old copy, and a NaN objective
            // never replaces it.
            if (particle->getObjective(0) < localBest[j]->getObjective(0)) {
                delete localBest[j];
                localBest[j] = new Solution(particle);
            }
        }
        for (int i = 0; i < swarmSize; ++i) {
            neighborhoodBest[i] = getNeighborBest(i);
        }
        ++iteration;

        const double best = swarm->best(comparator)->getObjective(0);
        std::cout << "Best: " << best << std::endl;
        // No progress since the best of all earlier iterations: draw new informants, which take
        // effect when the next iteration looks them up after its move.
        if (best == bestSoFar) {
            std::cout << "Recomputing" << std::endl;
            neighborhood->recompute();
        } else if (!std::isnan(best)) {
            bestSoFar = std::min(best, bestSoFar);
        }
    }

    // The selector returns a new int holding an index into swarm, which is deleted once its
    // particle is copied.
    int* bestIndex = static_cast<int*>(bestSolutionSelector->execute(swarm));
    SolutionSet* result = new SolutionSet(1);
    result->add(new Solution(swarm->get(*bestIndex)));
    delete bestIndex;

    // Rows and local-best copies are freed first, because deleteParams frees only the arrays
    // holding them; neighborhoodBest owns nothing.
    for (int i = 0; i < swarmSize; ++i) {
        delete[] speed[i];
        delete localBest[i];
    }
    delete neighborhood;
    neighborhood = nullptr;
    deleteParams();
    return result;
}
