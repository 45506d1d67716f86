#pragma once

#include <Mutation.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Solution;
class XReal;

// Uniform mutation restricted to listed variables: the perturbation and the repair of
// UniformMutation, applied only to the indices of the zones, zone by zone in order. An index listed
// several times is visited once per listing, each time with its own selection draw.
// Parameters, copied when built (absent or null keeps the default): "probability" double (0.0),
// "perturbation" double (0.0), "zone_index" std::vector<std::vector<std::uint16_t>> (deep copy;
// no zones).
// Every listed index must name a variable of the solution (and be at most 32767): otherwise
// doMutation writes "RangeMutation.doMutation: zone index (<k>) invalid" on standard error and ends
// the process, before it draws or changes anything.
class RangeMutation : public Mutation {
public:
    RangeMutation(std::map<std::string, void*> parameters);
    ~RangeMutation() override;

    // object is a Solution*, changed in place; returns object.
    void* execute(void* object) override;
    // Mutates the listed variables of solution with the given probability (not the field's).
    void doMutation(double probability, Solution* solution);
    // The perturbed and repaired value of variable index; not stored.
    double doPertubation(XReal* x, short index);

private:
    double perturbation;
    double probability;
    std::vector<std::vector<std::uint16_t>> zones;
};
