#pragma once

#include <cec2005/BenchmarkFunction.h>

#include <string>
#include <vector>

// Function 9: Rastrigin's function, shifted to o. Multi-modal, separable; search range [-5, 5].
class F09ShiftedRastrigin : public BenchmarkFunction {
public:
    F09ShiftedRastrigin(int dimension, double bias,
                        const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    std::vector<double> shifted;
};
