/*
 * Sets up and evaluates the two-objective ZDT6 problem with upper bounds of 1.
 */
#include <ZDT6.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

namespace {
const double pi = 3.14159265358979323846;
}  // namespace

ZDT6::ZDT6(int numberOfVariables) : Problem("ZDT6", numberOfVariables, 2) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        upperLimit[i] = 1.0;
    }
}

void ZDT6::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    const double x1 = x[0]->getValue();
    // At x1 = 0, sin(0)^6 is 0, so f1 = 1; f1 reaches 0 where sin(6 pi x1) is ±1 and exp(-4 x1) is
    // 1, which needs x1 = 0, so f1 stays above 0 on [0, 1].
    const double f1 = 1.0 - std::exp(-4.0 * x1) * std::pow(std::sin(6.0 * pi * x1), 6.0);
    double sum = 0.0;
    for (int i = 1; i < numberOfVariables; ++i) {
        sum += x[i]->getValue();
    }
    // With x2 to xn all 0, g is 1; the fourth root makes g rise fast for small means, e.g. a mean
    // of 0.0001 gives g = 1.9.
    const double g = 1.0 + 9.0 * std::pow(sum / (numberOfVariables - 1), 0.25);
    solution->setObjective(0, f1);
    solution->setObjective(1, g * (1.0 - (f1 / g) * (f1 / g)));
}
