#pragma once

#include <cec2005/BenchmarkFunction.h>

#include <string>
#include <vector>

// Function 1: the sphere, shifted to o. Unimodal, separable; search range [-100, 100].
class F01ShiftedSphere : public BenchmarkFunction {
public:
    F01ShiftedSphere(int dimension, double bias,
                     const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    std::vector<double> shifted;
};
