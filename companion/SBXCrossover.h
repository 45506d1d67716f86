#pragma once

#include <Crossover.h>

// Simulated binary crossover with bounds, for real variables.
// Parameters, copied when built: "probability" (double, required: missing writes
// "SBXCrossover: parameter \"probability\" is not set" on standard error and ends the process),
// "distributionIndex" (double, default 20).
// execute takes a Solution** of two parents and returns a new Solution*[2] of two new children
// (the caller deletes both and frees the array with delete[]). The children start as copies of
// the parents. When one draw is below the probability, every variable where a further draw is
// below 0.5 and the parents differ by more than 1e-14 gets the pair of bounded SBX values (one
// spread draw), clamped to the variable's bounds; one more draw below 0.5 gives the larger value
// to the first child.
class SBXCrossover : public Crossover {
public:
    SBXCrossover(std::map<std::string, void*> parameters);
    void* execute(void* object) override;

private:
    double probability;
    double distributionIndex;
};
