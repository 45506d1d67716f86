#pragma once

#include <cec2005/BenchmarkFunction.h>

#include <string>
#include <vector>

// Function 6: Rosenbrock's function of z = x - o + 1, so the optimum is x = o. Multi-modal;
// search range [-100, 100].
class F06ShiftedRosenbrock : public BenchmarkFunction {
public:
    F06ShiftedRosenbrock(int dimension, double bias,
                         const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    std::vector<double> shifted;
};
