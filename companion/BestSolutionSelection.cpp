/*
 * Wraps SolutionSet::indexBest as an operator and returns the chosen index in a newly allocated
 * int.
 */
#include <BestSolutionSelection.h>

#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>
#include <utility>

BestSolutionSelection::BestSolutionSelection(std::map<std::string, void*> parameters)
    : Operator(std::move(parameters)) {
    // The comparator is looked up once and kept for every later execute call.
    comparator = static_cast<Comparator*>(getParameter("comparator"));
    if (comparator == nullptr) {
        std::cerr << "BestSolutionSelection: parameter \"comparator\" is not set" << std::endl;
        exit(-1);
    }
}

void* BestSolutionSelection::execute(void* object) {
    return new int(static_cast<SolutionSet*>(object)->indexBest(comparator));
}
