#pragma once

#include <Problem.h>

// ZDT6: two objectives over n real variables in [0, 1] (default n = 10).
// f1 = 1 - exp(-4 x1) sin^6(6 pi x1); f2 = g (1 - (f1 / g)^2),
// g = 1 + 9 ((x2 + ... + xn) / (n - 1))^0.25. Non-uniform density along the front.
class ZDT6 : public Problem {
public:
    explicit ZDT6(int numberOfVariables = 10);
    void evaluate(Solution* solution) override;
};
