/*
 * Sets up and evaluates the two-objective ZDT3 problem with upper bounds of 1.
 */
#include <ZDT3.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

namespace {
const double pi = 3.14159265358979323846;
}  // namespace

ZDT3::ZDT3(int numberOfVariables) : Problem("ZDT3", numberOfVariables, 2) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        upperLimit[i] = 1.0;
    }
}

void ZDT3::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    const double f1 = x[0]->getValue();
    double sum = 0.0;
    for (int i = 1; i < numberOfVariables; ++i) {
        sum += x[i]->getValue();
    }
    const double g = 1.0 + 9.0 * sum / (numberOfVariables - 1);
    solution->setObjective(0, f1);
    // With g = 1 and x1 = 0.5, sin(5 pi) is about 0, so f2 is about 1 - sqrt(0.5) = 0.2929; the
    // sine term makes f2 fall below that or rise above it in alternating stretches of x1.
    solution->setObjective(1, g * (1.0 - std::sqrt(f1 / g) - (f1 / g) * std::sin(10.0 * pi * f1)));
}
