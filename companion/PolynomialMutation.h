#pragma once

#include <Mutation.h>

// Polynomial mutation with bounds, for real variables.
// Parameters, copied when built: "probability" (double, required: missing writes
// "PolynomialMutation: parameter \"probability\" is not set" on standard error and ends the
// process), "distributionIndex" (double, default 20).
// execute changes the Solution* it is given in place and returns it. Each variable is mutated when
// a draw is below the probability (so 0 changes nothing and 1 everything): one more draw picks the
// step, downwards below 0.5 and upwards from it, 0 reaching the lower bound, 0.5 no step and
// values near 1 the upper bound; the result is clamped to the bounds. A variable whose bounds are
// equal is set to its lower bound.
class PolynomialMutation : public Mutation {
public:
    PolynomialMutation(std::map<std::string, void*> parameters);
    void* execute(void* object) override;

private:
    double probability;
    double distributionIndex;
};
