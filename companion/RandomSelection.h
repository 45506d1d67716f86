#pragma once

#include "optimisation/core/Operator.h"

#include <map>
#include <string>

// Uniform random choice of one member: one randInt draw over the whole set.
// No parameters. execute takes a SolutionSet* and returns one of its members (not a copy). An
// empty set writes "RandomSelection.execute: the solution set is empty" on standard error and
// ends the process.
class RandomSelection : public Operator {
public:
    RandomSelection();
    RandomSelection(std::map<std::string, void*> parameters);
    void* execute(void* object) override;
};
