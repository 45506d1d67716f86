#pragma once

#include "optimisation/core/Algorithm.h"

// Generational multi-objective evolutionary algorithm: each generation breeds a full offspring
// population by pairs and keeps the best half of parents and offspring by non-domination rank,
// then crowding distance (the ranking-and-crowding survival).
// Inputs (key: what the void* points at): "populationSize" int (N, at least 2),
// "maxEvaluations" int.
// Operators: "mutation" (in place), "crossover" (Solution*[2] parents to a new Solution*[2]),
// "selection" (the population to one of its members). The algorithm owns none of them.
// A generation breeds N/2 pairs while the evaluations stay below the budget, so a run can end one
// evaluation past it. execute returns a new set of copies of the final population's
// non-dominated members; the caller deletes it.
// A missing problem, input or operator, or N below 2 (no pair could ever be bred), writes a line
// on standard error and ends the process.
class NSGAII : public Algorithm {
public:
    explicit NSGAII(Problem* problem);
    SolutionSet* execute() override;
};
