#pragma once

#include <Problem.h>

// ZDT2: two objectives over n real variables in [0, 1] (default n = 30).
// f1 = x1; f2 = g (1 - (f1 / g)^2), g as in ZDT1. Concave front.
class ZDT2 : public Problem {
public:
    explicit ZDT2(int numberOfVariables = 30);
    void evaluate(Solution* solution) override;
};
