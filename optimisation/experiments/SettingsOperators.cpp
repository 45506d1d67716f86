/*
 * Builds the two real-coded operators, each from a parameter map keyed by name.
 */
#include "optimisation/experiments/SettingsOperators.h"

#include "optimisation/core/Operator.h"

#include <PolynomialMutation.h>
#include <SBXCrossover.h>

Operator* newSBXCrossover(double probability, double distributionIndex) {
    // The map holds addresses of this call's parameters, so the operator must read them before the
    // call returns.
    return new SBXCrossover({{"probability", &probability}, {"distributionIndex", &distributionIndex}});
}

Operator* newPolynomialMutation(double probability, double distributionIndex) {
    return new PolynomialMutation({{"probability", &probability}, {"distributionIndex", &distributionIndex}});
}
