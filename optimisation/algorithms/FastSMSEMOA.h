#pragma once

#include "optimisation/core/Algorithm.h"

class Hypervolume;
class MetricsUtil;

// SMSEMOA whose hypervolume contributions come from the framework's FastHypervolume, written into
// the worst front's crowding distances. It holds a MetricsUtil and a Hypervolume like SMSEMOA but
// uses neither.
// Inputs (key: what the void* points at): "populationSize" int, "maxEvaluations" int, "offset"
// double (handed to FastHypervolume); "indicators" is read and its value ignored.
// Operators: "selection" (population -> new Solution*[] of parents), "crossover" (parents -> new
// Solution*[2]), "mutation" (in place). The algorithm owns none of them.
// As in SMSEMOA, a worst front of two or more members must be measurable: a NaN objective value in
// it, and then an infinite one, ends the process with a message.
class FastSMSEMOA : public Algorithm {
public:
    explicit FastSMSEMOA(Problem* problem);
    ~FastSMSEMOA() override;

    // Returns a new set of copies of the final population's non-dominated members; the caller deletes it.
    SolutionSet* execute() override;

private:
    MetricsUtil* utils;
    Hypervolume* hvIndicator;
};
