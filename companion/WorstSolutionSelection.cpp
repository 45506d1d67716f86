/*
 * Selection operator that returns the index of the set's least preferred member, as ranked by the
 * Comparator passed in the "comparator" parameter.
 */
#include <WorstSolutionSelection.h>

#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>
#include <utility>

WorstSolutionSelection::WorstSolutionSelection(std::map<std::string, void*> parameters)
    : Operator(std::move(parameters)) {
    // A missing parameter reads as null and ends the process here, so execute never sees a null
    // comparator.
    comparator = static_cast<Comparator*>(getParameter("comparator"));
    if (comparator == nullptr) {
        std::cerr << "WorstSolutionSelection: parameter \"comparator\" is not set" << std::endl;
        exit(-1);
    }
}

void* WorstSolutionSelection::execute(void* object) {
    // The index comes back as a newly allocated int; an empty set gives -1.
    return new int(static_cast<SolutionSet*>(object)->indexWorst(comparator));
}
