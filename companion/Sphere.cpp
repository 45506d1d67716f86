#include <Sphere.h>

#include <Solution.h>
#include <Variable.h>

#include <cmath>

// Sets every variable's bounds to [-5.12, 5.12]; evaluate sums the squares, e.g. x = (1, -2) gives
// 1 + 4 = 5 as the only objective.
Sphere::Sphere(int numberOfVariables) : Problem("Sphere", numberOfVariables, 1) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        lowerLimit[i] = -5.12;
        upperLimit[i] = 5.12;
    }
}

void Sphere::evaluate(Solution* solution) {
    Variable** x = solution->getDecisionVariables();
    double sum = 0.0;
    for (int i = 0; i < numberOfVariables; ++i) {
        const double xi = x[i]->getValue();
        sum += xi * xi;
    }
    solution->setObjective(0, sum);
}
