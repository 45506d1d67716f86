/*
 * Mutates only the variables named by a list of index zones, using the same perturb-and-repair
 * rule as uniform mutation. The constructor copies probability, perturbation and the zones out of
 * the parameter map. execute passes the stored probability to doMutation. doMutation first checks
 * every listed index, then wraps the solution in a temporary XReal and replaces each listed
 * variable that wins its draw with the value doPertubation returns.
 */
#include "optimisation/operators/RangeMutation.h"

#include <PseudoRandom.h>
#include <Solution.h>
#include <XReal.h>

#include <cstdlib>
#include <iostream>
#include <utility>

namespace {
// Reads a double through an untyped parameter pointer; a null pointer yields fallback, so the
// member keeps its initial value.
double readDouble(void* value, double fallback) {
    return value != nullptr ? *static_cast<double*>(value) : fallback;
}

// The perturbation step takes an index as a signed 16-bit value.
const int largestIndex = 32767;
}  // namespace

RangeMutation::RangeMutation(std::map<std::string, void*> parameters)
    : Mutation(std::move(parameters)), perturbation(0.0), probability(0.0) {
    probability = readDouble(getParameter("probability"), probability);
    perturbation = readDouble(getParameter("perturbation"), perturbation);
    void* zoneIndex = getParameter("zone_index");
    if (zoneIndex != nullptr) {
        zones = *static_cast<std::vector<std::vector<std::uint16_t>>*>(zoneIndex);
    }
}

RangeMutation::~RangeMutation() = default;

void* RangeMutation::execute(void* object) {
    doMutation(probability, static_cast<Solution*>(object));
    return object;
}

void RangeMutation::doMutation(double probability, Solution* solution) {
    for (const std::vector<std::uint16_t>& zone : zones) {
        for (std::uint16_t k : zone) {
            // All zones are checked before any draw, so an invalid index ends the process with the
            // solution untouched and no random numbers consumed.
            if (k >= solution->getNumberOfVariables() || k > largestIndex) {
                std::cerr << "RangeMutation.doMutation: zone index (" << k << ") invalid" << std::endl;
                exit(-1);
            }
        }
    }
    XReal* x = new XReal(solution);
    for (const std::vector<std::uint16_t>& zone : zones) {
        for (std::uint16_t k : zone) {
            if (probability > PseudoRandom::randDouble()) {
                // The cast to short is exact because the check above caps k at 32767.
                x->setValue(k, doPertubation(x, static_cast<short>(k)));
            }
        }
    }
    delete x;
}

double RangeMutation::doPertubation(XReal* x, short index) {
    const double lower = x->getLowerBound(index);
    const double upper = x->getUpperBound(index);
    const double value = x->getValue(index) + (PseudoRandom::randDouble() - 0.5) * perturbation;
    const double half = (upper - lower) * 0.5;
    const bool isFineRepair = perturbation > 0.0 && perturbation < 1.0;
    if (value < lower) {
        return isFineRepair ? lower + half * (PseudoRandom::randDouble() * perturbation) : lower + half;
    }
    if (value > upper) {
        return isFineRepair ? upper - half * (PseudoRandom::randDouble() * perturbation) : upper - half;
    }
    return value;
}
