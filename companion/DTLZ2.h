#pragma once

#include <Problem.h>

// DTLZ2: M objectives over n = M + k - 1 real variables in [0, 1] (default M = 3, n = 12, so
// k = 10). g = sum over the last k variables of (xi - 0.5)^2;
// f_j = (1 + g) cos(x1 pi/2) ... cos(x(M-1-j) pi/2) sin(x(M-j) pi/2) for j = 0 .. M-1 (no sine
// for j = 0). Spherical front: the squares of the objectives sum to 1 where g = 0.
class DTLZ2 : public Problem {
public:
    explicit DTLZ2(int numberOfVariables = 12, int numberOfObjectives = 3);
    void evaluate(Solution* solution) override;
};
