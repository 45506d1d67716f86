/*
 * Evaluates DTLZ1; the constructor sets every variable's upper limit to 1.
 */
#include <DTLZ1.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

namespace {
const double pi = 3.14159265358979323846;
}  // namespace

DTLZ1::DTLZ1(int numberOfVariables, int numberOfObjectives) : Problem("DTLZ1", numberOfVariables, numberOfObjectives) {
    // The this-> is needed because the constructor parameter shadows the member of the same name.
    for (int i = 0; i < this->numberOfVariables; ++i) {
        upperLimit[i] = 1.0;
    }
}

void DTLZ1::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    const int m = numberOfObjectives;
    // Distance variables: with the defaults n = 7 and M = 3, k = 5, so g reads x[2] to x[6].
    const int k = numberOfVariables - m + 1;
    double g = 0.0;
    for (int i = numberOfVariables - k; i < numberOfVariables; ++i) {
        const double d = x[i]->getValue() - 0.5;
        g += d * d - std::cos(20.0 * pi * d);
    }
    g = 100.0 * (k + g);
    for (int j = 0; j < m; ++j) {
        double f = 0.5 * (1.0 + g);
        // Position factors: for M = 3, f0 uses x0·x1, f1 uses x0·(1 - x1), and f2 uses only (1 -
        // x0).
        for (int i = 0; i < m - 1 - j; ++i) {
            f *= x[i]->getValue();
        }
        if (j > 0) {
            f *= 1.0 - x[m - 1 - j]->getValue();
        }
        solution->setObjective(j, f);
    }
}
