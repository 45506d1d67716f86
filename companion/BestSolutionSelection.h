#pragma once

#include "optimisation/core/Operator.h"

#include <map>
#include <string>

class Comparator;

// Finds the index of the set's most preferred member (SolutionSet::indexBest: the earliest of equals) under a comparator.
// Parameters: "comparator" (the Comparator* itself, required, kept and not owned); missing writes
// "BestSolutionSelection: parameter \"comparator\" is not set" on standard error and ends the
// process.
// execute takes a SolutionSet* and returns a new int (the caller deletes it): the index, or -1
// for an empty set.
class BestSolutionSelection : public Operator {
public:
    BestSolutionSelection(std::map<std::string, void*> parameters);
    void* execute(void* object) override;

private:
    Comparator* comparator;
};
