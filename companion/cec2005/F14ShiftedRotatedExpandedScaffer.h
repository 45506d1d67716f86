#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/DataMatrix.h>

#include <string>
#include <vector>

// Function 14: Scaffer's F6 over successive pairs, shifted to o and rotated (condition 3).
// Multi-modal; search range [-100, 100].
class F14ShiftedRotatedExpandedScaffer : public BenchmarkFunction {
public:
    F14ShiftedRotatedExpandedScaffer(int dimension, double bias,
                                     const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    DataMatrix rotation;
    std::vector<double> shifted;
    std::vector<double> rotated;
};
