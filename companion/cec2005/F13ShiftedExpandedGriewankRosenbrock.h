#pragma once

#include <cec2005/BenchmarkFunction.h>

#include <string>
#include <vector>

// Function 13: Griewank's function of Rosenbrock's function over successive pairs (F8F2), of
// z = x - o + 1, so the optimum is x = o. Multi-modal; search range [-3, 1].
class F13ShiftedExpandedGriewankRosenbrock : public BenchmarkFunction {
public:
    F13ShiftedExpandedGriewankRosenbrock(int dimension, double bias,
                                         const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    std::vector<double> shifted;
};
