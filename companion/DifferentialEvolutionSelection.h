#pragma once

#include "optimisation/core/Operator.h"

#include <map>
#include <string>

// Picks the three parents of a differential-evolution step.
// execute takes a void*[2] = {SolutionSet* population, int* index} and returns a new Solution*[3]
// of three distinct members other than member index (not copies; the caller frees the array with
// delete[]). Each is drawn with randInt over the whole set, redrawn while it repeats an earlier
// choice or index. A set of fewer than four members writes
// "DifferentialEvolutionSelection.execute: the solution set must hold at least 4 solutions"
// on standard error and ends the process.
class DifferentialEvolutionSelection : public Operator {
public:
    DifferentialEvolutionSelection();
    DifferentialEvolutionSelection(std::map<std::string, void*> parameters);
    void* execute(void* object) override;
};
