#pragma once

#include "optimisation/core/Algorithm.h"

class Solution;
class SolutionSet;

// Multi-objective CHC for problems whose decision variables are all bit strings (Binary). Parents
// mate only when their Hamming distance reaches the mating threshold; the threshold falls by one
// after each generation that leaves the population unchanged, and once it reaches minus
// "convergenceValue" the population restarts: the preferred share "preservedPopulation" (under
// CrowdingComparator) stays, the rest is replaced by mutated copies. Survival is ranking and
// crowding over the population and its offspring.
// Inputs (key: what the void* points at): "populationSize" int (N, at least 2), "maxEvaluations"
// int, "convergenceValue" int, "initialConvergenceCount" double (the first threshold as a share of
// the chromosome length), "preservedPopulation" double (in [0, 1]).
// Operators: "mutation" (in place, used by restarts only), "crossover" (Solution*[2] parents to a
// new Solution*[2]), "parentSelection" (a set to one of its members). The algorithm owns none.
// Writes the first threshold and the convergence value on standard output, a line each, and
// "populations are equals" after each unchanged generation. Restart evaluations do not count
// toward the budget, and the budget is checked after each generation, so at least one runs.
// execute returns the whole final population, dominated members included; the caller deletes it.
// A missing problem, input or operator, N below 2 (no pair could ever be bred), or a
// preservedPopulation outside [0, 1] writes a line on standard error and ends the process; so does
// a variable that is not Binary, here and in the helpers below ("MOCHC: variable <i> of the
// solution is not binary").
class MOCHC : public Algorithm {
public:
    explicit MOCHC(Problem* problem);
    SolutionSet* execute() override;

    // The number of differing bits, summed over the problem's variables.
    int hammingDistance(Solution& a, Solution& b);
    // True when a and b hold the same bits in every variable. Solutions of different shape (number
    // of variables, or of bits in a variable) are not equal.
    bool equalsIndividuals(Solution& a, Solution& b);
    // True when some member of set equals s bit for bit.
    bool exist(Solution& s, SolutionSet& set);
    // True when both sets have the same size and every member of a exists in b (one-sided:
    // duplicates in a may match one member of b).
    bool equals(SolutionSet& a, SolutionSet& b);
    // Returns a new set of copies of n members of set, chosen by rank and then crowding distance;
    // the caller deletes it. set is left unchanged. A set of fewer than n members gives them all.
    SolutionSet* rankingAndCrowdingSelection(SolutionSet* set, int n);
};
