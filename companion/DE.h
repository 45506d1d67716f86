#pragma once

#include "optimisation/core/Algorithm.h"

// Single-objective differential evolution (objective 0 minimised; evaluate only, no constraints).
// Inputs: "populationSize" int (at least 4), "maxEvaluations" int.
// Operators: "crossover" ({Solution* current, Solution** parents} to a new trial), "selection"
// ({SolutionSet* population, int* index} to a new Solution*[3]). The algorithm owns neither.
// Each generation makes one trial per member; the trial takes the member's place when its
// objective is not larger. Generations run whole, so the last one can pass the budget by up to
// populationSize - 1 evaluations. The result is a new set holding a copy of the best member.
// A missing input or operator, or a population below 4, writes a line on standard error and ends
// the process.
class DE : public Algorithm {
public:
    explicit DE(Problem* problem);
    SolutionSet* execute() override;
};
