#pragma once

#include <Problem.h>

// DTLZ1: M objectives over n = M + k - 1 real variables in [0, 1] (default M = 3, n = 7, so k = 5).
// g = 100 (k + sum over the last k variables of ((xi - 0.5)^2 - cos(20 pi (xi - 0.5))));
// f_j = 0.5 (1 + g) x1 ... x(M-1-j) (1 - x(M-j)) for j = 0 .. M-1 (no last factor for j = 0).
// Linear front: the objectives sum to 0.5 where g = 0.
class DTLZ1 : public Problem {
public:
    explicit DTLZ1(int numberOfVariables = 7, int numberOfObjectives = 3);
    void evaluate(Solution* solution) override;
};
