#pragma once

#include <Mutation.h>

#include <map>
#include <string>

class Solution;

// Uniform mutation of real variables: each variable, with a fixed probability, moves by
// (u - 0.5) * perturbation for a uniform draw u. A value that leaves its bounds [lb, ub] comes back
// inside: when 0 < perturbation < 1, to lb + (ub - lb) / 2 * u2 * perturbation (or ub - ... from
// the upper side) for a fresh draw u2; otherwise to the middle of the range. A value on a bound
// stays.
// Parameters, copied when built (absent or null keeps the default): "probability" double (0.0),
// "perturbation" double (0.0).
// Draws per variable: the selection draw; when selected, the perturbation draw; when repaired
// with 0 < perturbation < 1, the repair draw.
class UniformMutation : public Mutation {
public:
    // The variable types the operator is meant for; the operator itself does not consult them.
    static const std::string VALID_TYPES[2];

    UniformMutation(std::map<std::string, void*> parameters);
    ~UniformMutation() override;

    // object is a Solution*, changed in place; returns object.
    void* execute(void* object) override;
    // Mutates every variable of solution with the given probability (not the field's).
    void doMutation(double probability, Solution* solution);

private:
    double perturbation;
    double probability;
};
