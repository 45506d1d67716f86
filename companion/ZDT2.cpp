/*
 * Sets up and evaluates the two-objective ZDT2 problem with upper bounds of 1.
 */
#include <ZDT2.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

ZDT2::ZDT2(int numberOfVariables) : Problem("ZDT2", numberOfVariables, 2) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        upperLimit[i] = 1.0;
    }
}

void ZDT2::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    const double f1 = x[0]->getValue();
    double sum = 0.0;
    for (int i = 1; i < numberOfVariables; ++i) {
        sum += x[i]->getValue();
    }
    // With x2 to xn all 0, g is 1 and f2 reduces to 1 - x1^2, e.g. x1 = 0.5 gives 0.75.
    const double g = 1.0 + 9.0 * sum / (numberOfVariables - 1);
    solution->setObjective(0, f1);
    solution->setObjective(1, g * (1.0 - (f1 / g) * (f1 / g)));
}
