#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/DataMatrix.h>

#include <string>
#include <vector>

// Function 8: Ackley's function, shifted to o and rotated (condition 100). Every odd-numbered
// coordinate of o (the first, third, ...) is -32, so the optimum lies on the bounds of [-32, 32].
class F08ShiftedRotatedAckleyGlobalOptBound : public BenchmarkFunction {
public:
    F08ShiftedRotatedAckleyGlobalOptBound(
        int dimension, double bias, const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    DataMatrix rotation;
    std::vector<double> shifted;
    std::vector<double> rotated;
};
