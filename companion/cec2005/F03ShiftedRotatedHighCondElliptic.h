#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/DataMatrix.h>

#include <string>
#include <vector>

// Function 3: the high-conditioned elliptic function (condition 1e6), shifted to o and rotated.
// Unimodal, non-separable; search range [-100, 100].
class F03ShiftedRotatedHighCondElliptic : public BenchmarkFunction {
public:
    F03ShiftedRotatedHighCondElliptic(int dimension, double bias,
                                      const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    DataMatrix rotation;
    std::vector<double> shifted;
    std::vector<double> rotated;
};
