#pragma once

#include "optimisation/core/Algorithm.h"

// Multi-objective differential evolution. Each generation gives every member one trial: the trial
// replaces the member when it dominates it, is dropped when the member dominates it, and joins it
// otherwise (trial first). The grown set is cut back to N by non-domination rank; the first front
// that does not fit loses its most crowded member one at a time, with the crowding distances
// recomputed after every removal.
// Inputs (key: what the void* points at): "populationSize" int (N, at least 1),
// "maxIterations" int (generations; none when 0 or less).
// Operators: "crossover" ({Solution* member, Solution** parents} to a new trial), "selection"
// ({SolutionSet* population, int* index} to a new Solution*[3] of members). The algorithm owns
// neither. A run evaluates N * (generations + 1) solutions (evaluate, then the constraints).
// execute returns a new set of copies of the final population's non-dominated members; the caller
// deletes it. A missing problem, input or operator, or N below 1, writes a line on standard error
// and ends the process.
class GDE3 : public Algorithm {
public:
    explicit GDE3(Problem* problem);
    SolutionSet* execute() override;
};
