#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/DataMatrix.h>

#include <string>
#include <vector>

// Function 7: Griewank's function, shifted to o and rotated (condition 3). Multi-modal; initialised
// in [0, 600] and searched without bounds, the optimum lying outside the initial range.
class F07ShiftedRotatedGriewank : public BenchmarkFunction {
public:
    F07ShiftedRotatedGriewank(int dimension, double bias,
                              const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    DataMatrix rotation;
    std::vector<double> shifted;
    std::vector<double> rotated;
};
