/*
 * Picks one member of a solution set uniformly at random and returns the stored pointer itself.
 */
#include <RandomSelection.h>

#include <PseudoRandom.h>
#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>
#include <utility>

RandomSelection::RandomSelection() = default;

RandomSelection::RandomSelection(std::map<std::string, void*> parameters) : Operator(std::move(parameters)) {}

void* RandomSelection::execute(void* object) {
    SolutionSet* set = static_cast<SolutionSet*>(object);
    if (set->size() == 0) {
        std::cerr << "RandomSelection.execute: the solution set is empty" << std::endl;
        exit(-1);
    }
    // The draw spans 0 to size() - 1, so a set of 5 can yield any index from 0 to 4.
    return set->get(PseudoRandom::randInt(0, set->size() - 1));
}
