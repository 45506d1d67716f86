#pragma once

#include "optimisation/core/Algorithm.h"

// Steady-state twin of NSGAII: each step breeds one child and applies the ranking-and-crowding
// survival to the population plus that child.
// Inputs (key: what the void* points at): "populationSize" int (N, at least 1),
// "maxEvaluations" int. The run ends exactly at the budget (or at N when the budget is lower).
// Operators: "mutation" (in place), "crossover" (Solution*[2] parents to a new Solution*[2]; the
// second child is deleted unused), "selection" (the population to one of its members). The
// algorithm owns none of them.
// execute returns a new set of copies of the final population's non-dominated members; the
// caller deletes it. A missing problem, input or operator, or N below 1, writes a line on standard
// error and ends the process.
class ssNSGAII : public Algorithm {
public:
    explicit ssNSGAII(Problem* problem);
    SolutionSet* execute() override;
};
