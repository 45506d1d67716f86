#pragma once

#include <LZ09Problem.h>

// LZ09_F9: two objectives over n real variables in [0, 1] (default n = 30); Pareto-set type 22,
// distance type 1, front type 22. The Pareto set is the sine curve of LZ09_F2; on it f2 = 1 - f1^2 (concave).
class LZ09_F9 : public LZ09Problem {
public:
    explicit LZ09_F9(int numberOfVariables = 30);
};
