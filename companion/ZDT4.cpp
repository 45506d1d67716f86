/*
 * Sets up and evaluates the two-objective ZDT4 problem.
 */
#include <ZDT4.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

namespace {
const double pi = 3.14159265358979323846;
}  // namespace

ZDT4::ZDT4(int numberOfVariables) : Problem("ZDT4", numberOfVariables, 2) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        // Only the first variable lies in [0, 1]; the rest lie in [-5, 5].
        lowerLimit[i] = i == 0 ? 0.0 : -5.0;
        upperLimit[i] = i == 0 ? 1.0 : 5.0;
    }
}

void ZDT4::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    const double f1 = x[0]->getValue();
    // Starting at 1 + 10 (n - 1) cancels the -10 each term gives at xi = 0, so x2 to xn all 0
    // gives g = 1.
    double g = 1.0 + 10.0 * (numberOfVariables - 1);
    for (int i = 1; i < numberOfVariables; ++i) {
        const double xi = x[i]->getValue();
        g += xi * xi - 10.0 * std::cos(4.0 * pi * xi);
    }
    solution->setObjective(0, f1);
    solution->setObjective(1, g * (1.0 - std::sqrt(f1 / g)));
}
