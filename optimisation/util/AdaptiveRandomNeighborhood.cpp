/*
 * Builds, for each particle of a swarm, the list of particles that inform it, and finds the best
 * of each list. createNeighborhood fills neighborLists from the swarm's size at the moment it
 * runs; the constructor and recompute both call it. getNeighbors, getNeighborhood and
 * getBestFitnessSolutionInNeighborhood only read those lists, so a swarm that grows after the last
 * draw has particles without a list until recompute runs.
 */
#include "optimisation/util/AdaptiveRandomNeighborhood.h"

#include <Comparator.h>
#include <PseudoRandom.h>
#include <SolutionSet.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

AdaptiveRandomNeighborhood::AdaptiveRandomNeighborhood(SolutionSet* solutionSet, int numberOfRandomNeighbours)
    : solutionSet(solutionSet), numberOfRandomNeighbours(numberOfRandomNeighbours) {
    if (solutionSet == nullptr) {
        std::cerr << "AdaptiveRandomNeighborhood: no swarm" << std::endl;
        exit(-1);
    }
    // The lists must exist before they are printed; an empty swarm prints only "L:".
    createNeighborhood();
    std::cout << "L:" << std::endl;
    for (const std::vector<int>& list : neighborLists) {
        std::cout << "\t[";
        for (std::size_t k = 0; k < list.size(); ++k) {
            std::cout << (k > 0 ? "," : "") << list[k];
        }
        std::cout << "]" << std::endl;
    }
}

void AdaptiveRandomNeighborhood::createNeighborhood() {
    const int n = solutionSet->size();
    // assign drops the previous lists, so recompute starts afresh instead of adding to the old
    // draws.
    neighborLists.assign(n, std::vector<int>());
    for (int r = 0; r < n; ++r) {
        neighborLists[r].push_back(r);
    }
    // Particle j informs the particles it draws; a draw of itself or of one it already informs
    // adds nothing.
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < numberOfRandomNeighbours; ++k) {
            // Each particle draws numberOfRandomNeighbours times, and a list can end with more or
            // fewer entries than that; e.g. with n = 3 and one draw each all landing on 0, list 0
            // is [0, 1, 2] and list 1 is [1].
            std::vector<int>& list = neighborLists[PseudoRandom::randInt(0, n - 1)];
            if (std::find(list.begin(), list.end(), j) == list.end()) {
                list.push_back(j);
            }
        }
    }
}

void AdaptiveRandomNeighborhood::recompute() {
    createNeighborhood();
}

std::vector<int> AdaptiveRandomNeighborhood::getNeighbors(int i) {
    const int lists = static_cast<int>(neighborLists.size());
    if (i < 0 || i >= lists) {
        std::cerr << "Error in AdaptiveRandomNeighborhood.getNeighbors"
                  << "the parameter " << i << " is less than " << lists << std::endl;
        exit(-1);
    }
    return neighborLists[i];
}

std::vector<std::vector<int>> AdaptiveRandomNeighborhood::getNeighborhood() {
    return neighborLists;
}

int AdaptiveRandomNeighborhood::getNumberOfRandomNeighbours() {
    return numberOfRandomNeighbours;
}

SolutionSet* AdaptiveRandomNeighborhood::getBestFitnessSolutionInNeighborhood(Comparator* comparator) {
    SolutionSet* bests = new SolutionSet();
    for (const std::vector<int>& list : neighborLists) {
        // list[0] exists for every list because each one holds its own particle; a result above 0
        // means the candidate beats the current best.
        Solution* best = solutionSet->get(list[0]);
        for (std::size_t k = 1; k < list.size(); ++k) {
            Solution* candidate = solutionSet->get(list[k]);
            if (comparator->compare(best, candidate) > 0) {
                best = candidate;
            }
        }
        bests->add(best);
    }
    return bests;
}
