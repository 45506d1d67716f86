/*
 * Applies uniform mutation to every real variable of a solution. The constructor copies
 * probability and perturbation from the parameter map, and execute forwards the stored probability
 * to doMutation. doMutation wraps the solution in a temporary XReal to read bounds and write
 * values.
 */
#include "optimisation/operators/UniformMutation.h"

#include <PseudoRandom.h>
#include <Solution.h>
#include <XReal.h>

#include <utility>

namespace {
double readDouble(void* value, double fallback) {
    return value != nullptr ? *static_cast<double*>(value) : fallback;
}
}  // namespace

const std::string UniformMutation::VALID_TYPES[2] = {"Real", "ArrayReal"};

UniformMutation::UniformMutation(std::map<std::string, void*> parameters)
    : Mutation(std::move(parameters)), perturbation(0.0), probability(0.0) {
    probability = readDouble(getParameter("probability"), probability);
    perturbation = readDouble(getParameter("perturbation"), perturbation);
}

UniformMutation::~UniformMutation() = default;

void* UniformMutation::execute(void* object) {
    doMutation(probability, static_cast<Solution*>(object));
    return object;
}

void UniformMutation::doMutation(double probability, Solution* solution) {
    XReal* x = new XReal(solution);
    for (int i = 0; i < solution->getNumberOfVariables(); ++i) {
        if (probability > PseudoRandom::randDouble()) {
            const double lower = x->getLowerBound(i);
            const double upper = x->getUpperBound(i);
            // Example: value 1.0, perturbation 0.4 and draw 0.75 give 1.0 + 0.25 * 0.4 = 1.1.
            double value = x->getValue(i) + (PseudoRandom::randDouble() - 0.5) * perturbation;
            const double half = (upper - lower) * 0.5;
            const bool isFineRepair = perturbation > 0.0 && perturbation < 1.0;
            if (value < lower) {
                // With bounds [0, 2] and perturbation 0.4, a repair draw of 0.5 returns 0 + 1 *
                // 0.2 = 0.2; with perturbation 2 it returns the midpoint 1.
                value = isFineRepair ? lower + half * (PseudoRandom::randDouble() * perturbation) : lower + half;
            } else if (value > upper) {
                value = isFineRepair ? upper - half * (PseudoRandom::randDouble() * perturbation) : upper - half;
            }
            x->setValue(i, value);
        }
    }
    delete x;
}
