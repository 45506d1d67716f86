#pragma once

#include <Problem.h>

// Rosenbrock: one objective over n real variables in [-2.048, 2.048] (default n = 10):
// the sum over i < n of 100 (x(i+1) - xi^2)^2 + (1 - xi)^2; 0 at (1, ..., 1).
class Rosenbrock : public Problem {
public:
    explicit Rosenbrock(int numberOfVariables = 10);
    void evaluate(Solution* solution) override;
};
