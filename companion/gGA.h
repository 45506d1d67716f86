#pragma once

#include "optimisation/core/Algorithm.h"

// Generational genetic algorithm for one objective (objective 0 minimised; evaluate only).
// Inputs: "populationSize" int (at least 2), "maxEvaluations" int.
// Operators: "crossover" (Solution*[2] parents to a new Solution*[2]), "mutation" (in place),
// "selection" (a set to one member). The algorithm owns none of them.
// Each generation starts from copies of the two best members (elitism) and fills up with
// mutated, evaluated children of selected pairs (a second child that finds no room is deleted).
// Generations run whole, so the last one can pass the budget by up to populationSize - 1
// evaluations. The result is a new set holding a copy of the best member. A missing input or
// operator, or a population below 2, writes a line on standard error and ends the process.
class gGA : public Algorithm {
public:
    explicit gGA(Problem* problem);
    SolutionSet* execute() override;
};
