#pragma once

#include <Problem.h>

// ZDT1: two objectives over n real variables in [0, 1] (default n = 30).
// f1 = x1; f2 = g (1 - sqrt(f1 / g)), g = 1 + 9 (x2 + ... + xn) / (n - 1). Convex front.
class ZDT1 : public Problem {
public:
    explicit ZDT1(int numberOfVariables = 30);
    void evaluate(Solution* solution) override;
};
