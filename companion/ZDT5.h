#pragma once

#include <Problem.h>

// ZDT5: two objectives over binary variables, the first of 30 bits and the others of 5
// (default 11 variables). With u the number of ones of a variable: f1 = 1 + u(x1);
// f2 = g / f1, g = sum over i >= 2 of v(u(xi)), v(u) = 2 + u for u < 5 and 1 for u = 5.
class ZDT5 : public Problem {
public:
    explicit ZDT5(int numberOfVariables = 11);
    void evaluate(Solution* solution) override;
};
