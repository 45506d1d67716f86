#pragma once

#include <Problem.h>

// Sphere: one objective over n real variables in [-5.12, 5.12] (default n = 10):
// the sum of xi^2; 0 at the origin.
class Sphere : public Problem {
public:
    explicit Sphere(int numberOfVariables = 10);
    void evaluate(Solution* solution) override;
};
