#pragma once

#include "optimisation/core/Algorithm.h"

#include <vector>

class Hypervolume;
class MetricsUtil;

// Steady-state multi-objective evolutionary algorithm with S-metric selection: each step adds one
// child, ranks the union, and drops the member of the worst front whose hypervolume contribution
// is smallest. Contributions are measured on the worst front normalised by the union's extremes,
// inverted, and shifted by "offset" so that the reference point lies beyond the union's worst value.
// Inputs (key: what the void* points at): "populationSize" int, "maxEvaluations" int, "offset" double.
// Operators: "selection" (population -> new Solution*[] of parents), "crossover" (parents -> new
// Solution*[2]), "mutation" (in place). The algorithm owns none of them.
// A zero range of an objective in the union counts as a range of 1: every member shares the value,
// so the objective scales no contribution and the order stays. A problem of fewer than two
// objectives, a NaN objective value in the worst front, or an infinite value that leaves a
// contribution unmeasurable, ends the process with a message.
class SMSEMOA : public Algorithm {
public:
    explicit SMSEMOA(Problem* problem);
    ~SMSEMOA() override;

    // Returns a new set of copies of the final population's non-dominated members; the caller deletes it.
    SolutionSet* execute() override;
    // Hypervolume contribution of every point of an inverted and shifted front, in point order:
    // the whole front's hypervolume minus that of the front without the point.
    std::vector<double> hvContributions(std::vector<std::vector<double>> front);

private:
    void orderByContribution(SolutionSet* last, SolutionSet* unionSet, double offset);

    MetricsUtil* utils;
    Hypervolume* hvIndicator;
};
