#pragma once

#include <Mutation.h>

// Bit-flip mutation for bit strings (Binary variables).
// Parameters, copied when built: "probability" (double, required: missing writes
// "BitFlipMutation: parameter \"probability\" is not set" on standard error and ends the process).
// execute changes the Solution* it is given in place and returns it: every bit flips when its own
// draw is below the probability. A variable that is not Binary writes
// "BitFlipMutation.execute: variable <i> is not binary" on standard error and ends the process.
class BitFlipMutation : public Mutation {
public:
    BitFlipMutation(std::map<std::string, void*> parameters);
    void* execute(void* object) override;

private:
    double probability;
};
