/*
 * Draws three parent indices by rejection: each is redrawn until it differs from the current index
 * and from the earlier picks. The chosen members are then returned in a new array.
 */
#include <DifferentialEvolutionSelection.h>

#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>
#include <utility>

DifferentialEvolutionSelection::DifferentialEvolutionSelection() = default;

DifferentialEvolutionSelection::DifferentialEvolutionSelection(std::map<std::string, void*> parameters)
    : Operator(std::move(parameters)) {}

void* DifferentialEvolutionSelection::execute(void* object) {
    void** arguments = static_cast<void**>(object);
    SolutionSet* set = static_cast<SolutionSet*>(arguments[0]);
    const int index = *static_cast<int*>(arguments[1]);
    const int size = set->size();
    // With fewer than four members, index leaves at most two others, so the rejection loop below
    // could never find a third pick and would not end.
    if (size < 4) {
        std::cerr << "DifferentialEvolutionSelection.execute: the solution set must hold at least 4 solutions"
                  << std::endl;
        exit(-1);
    }
    int chosen[3];
    for (int k = 0; k < 3; ++k) {
        bool isRepeated;
        do {
            // With size 4 and index 2, only 0, 1 and 3 are accepted, so the three picks are
            // exactly those three in some order.
            chosen[k] = PseudoRandom::randInt(0, size - 1);
            // Reset on every draw, then OR-ed with a match against each earlier pick.
            isRepeated = chosen[k] == index;
            for (int j = 0; j < k; ++j) {
                isRepeated = isRepeated || chosen[k] == chosen[j];
            }
        } while (isRepeated);
    }
    Solution** parents = new Solution*[3];
    for (int k = 0; k < 3; ++k) {
        parents[k] = set->get(chosen[k]);
    }
    return parents;
}
