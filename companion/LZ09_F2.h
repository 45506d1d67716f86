#pragma once

#include <LZ09Problem.h>

// LZ09_F2: two objectives over n real variables in [0, 1] (default n = 30); Pareto-set type 22,
// distance type 1, front type 21. The Pareto set is a sine curve of x_1; on it f2 = 1 - sqrt(f1).
class LZ09_F2 : public LZ09Problem {
public:
    explicit LZ09_F2(int numberOfVariables = 30);
};
