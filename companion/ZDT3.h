#pragma once

#include <Problem.h>

// ZDT3: two objectives over n real variables in [0, 1] (default n = 30).
// f1 = x1; f2 = g (1 - sqrt(f1 / g) - (f1 / g) sin(10 pi f1)), g as in ZDT1. Disconnected front.
class ZDT3 : public Problem {
public:
    explicit ZDT3(int numberOfVariables = 30);
    void evaluate(Solution* solution) override;
};
