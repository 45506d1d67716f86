#pragma once

#include <Crossover.h>

// Half-uniform crossover for bit strings (Binary variables).
// Parameters, copied when built: "probability" (double, required: missing writes
// "HUXCrossover: parameter \"probability\" is not set" on standard error and ends the process).
// execute takes a Solution** of two parents and returns a new Solution*[2] of two new children
// (the caller deletes both and frees the array with delete[]). The children start as copies of
// the parents. When one draw is below the probability, every bit where the parents differ is
// exchanged between the children when a further draw is below 0.5, so about half the differing
// bits move. A variable that is not Binary writes "HUXCrossover.execute: variable <i> is not
// binary" on standard error and ends the process.
class HUXCrossover : public Crossover {
public:
    HUXCrossover(std::map<std::string, void*> parameters);
    void* execute(void* object) override;

private:
    double probability;
};
