#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/DataMatrix.h>

#include <string>
#include <vector>

// Function 10: Rastrigin's function, shifted to o and rotated (condition 2). Multi-modal;
// search range [-5, 5].
class F10ShiftedRotatedRastrigin : public BenchmarkFunction {
public:
    F10ShiftedRotatedRastrigin(int dimension, double bias,
                               const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    DataMatrix rotation;
    std::vector<double> shifted;
    std::vector<double> rotated;
};
