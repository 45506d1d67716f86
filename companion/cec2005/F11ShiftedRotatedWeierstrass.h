#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/DataMatrix.h>

#include <string>
#include <vector>

// Function 11: the Weierstrass function (a = 0.5, b = 3, kmax = 20), shifted to o and rotated
// (condition 5). Multi-modal, continuous but nowhere differentiable; search range [-0.5, 0.5].
class F11ShiftedRotatedWeierstrass : public BenchmarkFunction {
public:
    F11ShiftedRotatedWeierstrass(int dimension, double bias,
                                 const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    DataMatrix rotation;
    std::vector<double> shifted;
    std::vector<double> rotated;
};
