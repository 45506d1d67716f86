/*
 * Defines the Rastrigin test function: the constructor fixes every variable's limits, and evaluate
 * writes the single objective from the current variable values.
 */
#include <Rastrigin.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

namespace {
const double pi = 3.14159265358979323846;
}  // namespace

Rastrigin::Rastrigin(int numberOfVariables) : Problem("Rastrigin", numberOfVariables, 1) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        lowerLimit[i] = -5.12;
        upperLimit[i] = 5.12;
    }
}

void Rastrigin::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    // Starting at 10 n folds in the constant term, so a variable at 0 adds -10 and cancels its
    // share.
    double sum = 10.0 * numberOfVariables;
    for (int i = 0; i < numberOfVariables; ++i) {
        const double xi = x[i]->getValue();
        sum += xi * xi - 10.0 * std::cos(2.0 * pi * xi);
    }
    solution->setObjective(0, sum);
}
