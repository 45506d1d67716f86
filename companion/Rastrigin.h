#pragma once

#include <Problem.h>

// Rastrigin: one objective over n real variables in [-5.12, 5.12] (default n = 10):
// 10 n + the sum of (xi^2 - 10 cos(2 pi xi)); 0 at the origin.
class Rastrigin : public Problem {
public:
    explicit Rastrigin(int numberOfVariables = 10);
    void evaluate(Solution* solution) override;
};
