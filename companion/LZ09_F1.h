#pragma once

#include <LZ09Problem.h>

// LZ09_F1: two objectives over n real variables in [0, 1] (default n = 30); Pareto-set type 21,
// distance type 1, front type 21. The Pareto set is a power curve of x_1; on it f2 = 1 - sqrt(f1).
class LZ09_F1 : public LZ09Problem {
public:
    explicit LZ09_F1(int numberOfVariables = 30);
};
