#pragma once

#include "optimisation/core/Algorithm.h"

// Steady-state genetic algorithm for one objective (objective 0 minimised; evaluate only, no
// constraints). Each step breeds one offspring from two selected parents; it takes the place of the
// worst member (the latest of equally worst) when strictly better: that member is deleted and
// the copy of the offspring goes to the end of the population.
// Inputs (key: what the void* points at): "populationSize" int (N, at least 1),
// "maxEvaluations" int (the initial population counts).
// Operators: "mutation" (in place), "crossover" (Solution*[2] parents to a new Solution*[2]; the
// second child is never used), "selection" (the population to one of its members). The algorithm
// owns none of them.
// execute returns a new set of capacity 1 holding a copy of the best member; the caller deletes
// it. A missing problem, input or operator, or N below 1, writes a line on standard error and
// ends the process.
class ssGA : public Algorithm {
public:
    explicit ssGA(Problem* problem);
    SolutionSet* execute() override;
};
