/*
 * Evaluates DTLZ2; the constructor sets every variable's upper limit to 1.
 */
#include <DTLZ2.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

namespace {
const double pi = 3.14159265358979323846;
}  // namespace

DTLZ2::DTLZ2(int numberOfVariables, int numberOfObjectives) : Problem("DTLZ2", numberOfVariables, numberOfObjectives) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        upperLimit[i] = 1.0;
    }
}

void DTLZ2::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    const int m = numberOfObjectives;
    // With the defaults n = 12 and M = 3, k = 10, so g sums over x[2] to x[11] and is 0 when all
    // of them are 0.5.
    const int k = numberOfVariables - m + 1;
    double g = 0.0;
    for (int i = numberOfVariables - k; i < numberOfVariables; ++i) {
        const double d = x[i]->getValue() - 0.5;
        g += d * d;
    }
    for (int j = 0; j < m; ++j) {
        double f = 1.0 + g;
        for (int i = 0; i < m - 1 - j; ++i) {
            f *= std::cos(x[i]->getValue() * 0.5 * pi);
        }
        if (j > 0) {
            // For M = 3, with ai = x[i]·pi/2: f0 = (1+g)cos(a0)cos(a1), f1 = (1+g)cos(a0)sin(a1),
            // f2 = (1+g)sin(a0).
            f *= std::sin(x[m - 1 - j]->getValue() * 0.5 * pi);
        }
        solution->setObjective(j, f);
    }
}
