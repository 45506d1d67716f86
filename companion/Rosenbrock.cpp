/*
 * Defines the Rosenbrock test function: the constructor fixes every variable's limits, and
 * evaluate writes the single objective from neighbouring pairs.
 */
#include <Rosenbrock.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

Rosenbrock::Rosenbrock(int numberOfVariables) : Problem("Rosenbrock", numberOfVariables, 1) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        lowerLimit[i] = -2.048;
        upperLimit[i] = 2.048;
    }
}

void Rosenbrock::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    double sum = 0.0;
    // Each variable is paired with the next, so n variables give n - 1 terms and a single variable
    // gives 0.
    for (int i = 0; i + 1 < numberOfVariables; ++i) {
        const double xi = x[i]->getValue();
        const double next = x[i + 1]->getValue();
        sum += 100.0 * (next - xi * xi) * (next - xi * xi) + (1.0 - xi) * (1.0 - xi);
    }
    solution->setObjective(0, sum);
}
