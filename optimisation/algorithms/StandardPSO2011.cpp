/*
 * Runs a single-objective particle swarm in which each velocity heads for a random point around a
 * centre of gravity built from the particle, its own best and its informants' best. execute calls
 * initParams, fills the swarm, draws velocities, copies local bests and finds informant bests. It
 * then repeats computeSpeed, computeNewPositions, evaluation, the local-best update and the
 * informant refresh, silently recomputing informants when the best value stalls. neighborhoodBest
 * points into localBest, so it is refreshed after each local-best replacement. The run ends by
 * copying out the best particle and freeing its allocations.
 */
#include "optimisation/algorithms/StandardPSO2011.h"

#include "optimisation/core/Operator.h"
#include "optimisation/util/AdaptiveRandomNeighborhood.h"

#include <BestSolutionSelection.h>
#include <ObjectiveComparator.h>
#include <Problem.h>
#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <Variable.h>
#include <XReal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <vector>

// W ≈ 0.7213 and C ≈ 1.1931. A clamped velocity component is multiplied by -0.5, so v = 2 becomes
// -1 and the component reverses at half speed.
StandardPSO2011::StandardPSO2011(Problem* problem) : Algorithm(problem) {
    W = 1.0 / (2.0 * std::log(2.0));
    C = 1.0 / 2.0 + std::log(2.0);
    boundaryVelocityFactor = -0.5;
    comparator = new ObjectiveComparator(0);
    std::map<std::string, void*> parameters;
    parameters["comparator"] = comparator;
    bestSolutionSelector = new BestSolutionSelection(parameters);
}

StandardPSO2011::~StandardPSO2011() {
    delete comparator;
    delete bestSolutionSelector;
}

double StandardPSO2011::getW() {
    return W;
}

double StandardPSO2011::getC() {
    return C;
}

void StandardPSO2011::initParams() {
    requireProblem("StandardPSO2011.execute");
    swarmSize = requireIntInput("StandardPSO2011.execute", "swarmSize");
    maxIterations = requireIntInput("StandardPSO2011.execute", "maxIterations");
    numberOfParticlesToInform = requireIntInput("StandardPSO2011.execute", "numberOfParticlesToInform");
    if (swarmSize < 0) {
        std::cerr << "StandardPSO2011.execute: swarmSize (" << swarmSize << ") must not be negative" << std::endl;
        exit(-1);
    }
    std::cout << "Swarm size: " << swarmSize << std::endl;
    iteration = 0;
    swarm = new SolutionSet(swarmSize);
    // The trailing () leaves every entry null until execute fills it.
    localBest = new Solution*[swarmSize]();
    neighborhoodBest = new Solution*[swarmSize]();
    speed = new double*[swarmSize]();
}

void StandardPSO2011::deleteParams() {
    delete swarm;
    swarm = nullptr;
    delete[] localBest;
    localBest = nullptr;
    delete[] neighborhoodBest;
    neighborhoodBest = nullptr;
    delete[] speed;
    speed = nullptr;
}

Solution* StandardPSO2011::getNeighborBest(int i) {
    const std::vector<int> informants = neighborhood->getNeighbors(i);
    // informants[0] is read unguarded, so every list must be non-empty. Example: informants 4, 1,
    // 7 with values 2.0, 2.0, 1.5 give localBest[7].
    Solution* best = localBest[informants[0]];
    for (std::size_t k = 1; k < informants.size(); ++k) {
        if (localBest[informants[k]]->getObjective(0) < best->getObjective(0)) {
            best = localBest[informants[k]];
        }
    }
    return best;
}

// Per variable, the centre is x + C*(p + l - 2x)/3, or x + C*(p - x)/2 for an own best. The radius
// is the distance from x to the centre, and v becomes W*v + point - x. Example with one variable:
// x = 0, p = 2 and l = 4 give a centre ≈ 1.1931 * 6 / 3 ≈ 2.386 and a radius ≈ 2.386.
void StandardPSO2011::computeSpeed() {
    const int variables = problem->getNumberOfVariables();
    // The particle's position and the centre of gravity: reused by every particle.
    std::vector<double> position(variables);
    std::vector<double> centre(variables);
    for (int i = 0; i < swarmSize; ++i) {
        Variable** x = swarm->get(i)->getDecisionVariables();
        Variable** p = localBest[i]->getDecisionVariables();
        Variable** l = neighborhoodBest[i]->getDecisionVariables();
        // No informant better than the particle's own best: the centre lies between the particle
        // and its best alone.
        const bool isOwnBest = localBest[i] == neighborhoodBest[i];
        // A new random solution of the problem, made and dropped for its random draws alone: the
        // rule draws one per particle here, so seeded runs keep that sequence. The centre is kept
        // in the reused array.
        delete new Solution(problem);
        // The radius is reset for each particle. A particle standing on its own best with no
        // better informant has centre x and radius 0, so only the inertia W*v remains.
        double squaredRadius = 0.0;
        for (int j = 0; j < variables; ++j) {
            const double xj = x[j]->getValue();
            position[j] = xj;
            if (isOwnBest) {
                centre[j] = xj + C * (p[j]->getValue() - xj) * 0.5;
            } else {
                centre[j] = xj + C * ((p[j]->getValue() + l[j]->getValue()) - 2 * xj) / 3.0;
            }
            const double difference = centre[j] - xj;
            squaredRadius += difference * difference;
        }
        const double radius = std::sqrt(squaredRadius);
        // The array from randSphere is owned here and deleted once the point is built.
        double* direction = PseudoRandom::randSphere(variables);
        // The random point around the centre, and the velocity that reaches it.
        for (int j = 0; j < variables; ++j) {
            const double point = centre[j] + radius * direction[j];
            speed[i][j] = W * speed[i][j] + point - position[j];
        }
        delete[] direction;
    }
}

// The limits are read once per call. Each value is clamped in a local and written once. Example: x
// = 0.9, v = 0.3 and limits 0 to 1 give 1 and v = 0.3 * -0.5 = -0.15, so the next move heads back
// inside.
void StandardPSO2011::computeNewPositions() {
    const int variables = problem->getNumberOfVariables();
    std::vector<double> lower(variables);
    std::vector<double> upper(variables);
    for (int j = 0; j < variables; ++j) {
        lower[j] = problem->getLowerLimit(j);
        upper[j] = problem->getUpperLimit(j);
    }
    for (int i = 0; i < swarmSize; ++i) {
        Variable** x = swarm->get(i)->getDecisionVariables();
        for (int j = 0; j < variables; ++j) {
            double value = x[j]->getValue() + speed[i][j];
            if (value < lower[j]) {
                value = lower[j];
                speed[i][j] = speed[i][j] * boundaryVelocityFactor;
            }
            if (value > upper[j]) {
                value = upper[j];
                speed[i][j] = speed[i][j] * boundaryVelocityFactor;
            }
            x[j]->setValue(value);
        }
    }
}

SolutionSet* StandardPSO2011::execute() {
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

    for (int i = 0; i < swarmSize; ++i) {
        XReal particle(swarm->get(i));
        speed[i] = new double[variables];
        for (int j = 0; j < variables; ++j) {
            // The velocity is drawn between lower - x and upper - x, so x + v lands within the
            // bounds. Example: bounds 0 to 10 and x = 4 give v between -4 and 6.
            speed[i][j] = PseudoRandom::randDouble(particle.getLowerBound(j) - particle.getValue(j),
                                                   particle.getUpperBound(j) - particle.getValue(j));
        }
    }
    // The copies must exist before getNeighborBest reads them; moving the swarm leaves them in
    // place.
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

    // The largest double makes the first finite best a record rather than a stall. Example: bests
    // of 5, 3, 3 trigger a recompute in the third iteration.
    double bestSoFar = std::numeric_limits<double>::max();
    while (iteration < maxIterations) {
        computeSpeed();
        computeNewPositions();
        for (int i = 0; i < swarmSize; ++i) {
            problem->evaluate(swarm->get(i));
        }
        for (int j = 0; j < swarmSize; ++j) {
            Solution* particle = swarm->get(j);
            // The comparison is strict: a tie keeps the old copy, and a NaN objective never
            // replaces it.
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
        // No progress since the best of all earlier iterations: draw new informants, which take
        // effect when the next iteration looks them up after its move.
        if (best == bestSoFar) {
            neighborhood->recompute();
        } else if (!std::isnan(best)) {
            // NaN is skipped because std::min(NaN, x) returns NaN, after which no equality could
            // hold. A worse best keeps the record: bestSoFar 3 and best 4 keep 3.
            bestSoFar = std::min(best, bestSoFar);
        }
    }

    // The selector returns a new int holding an index into swarm, which is deleted once its
    // particle is copied.
    int* bestIndex = static_cast<int*>(bestSolutionSelector->execute(swarm));
    SolutionSet* result = new SolutionSet(1);
    result->add(new Solution(swarm->get(*bestIndex)));
    delete bestIndex;

    // Rows and local-best copies are freed first, because deleteParams frees only the arrays;
    // neighborhoodBest owns nothing.
    for (int i = 0; i < swarmSize; ++i) {
        delete[] speed[i];
        delete localBest[i];
    }
    delete neighborhood;
    neighborhood = nullptr;
    deleteParams();
    return result;
}
