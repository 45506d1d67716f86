#pragma once

#include <Problem.h>

// ZDT4: two objectives over n real variables, x1 in [0, 1] and the others in [-5, 5]
// (default n = 10). f1 = x1; f2 = g (1 - sqrt(f1 / g)),
// g = 1 + 10 (n - 1) + sum over i >= 2 of (xi^2 - 10 cos(4 pi xi)). Many local fronts.
class ZDT4 : public Problem {
public:
    explicit ZDT4(int numberOfVariables = 10);
    void evaluate(Solution* solution) override;
};
