#pragma once

#include <cec2005/BenchmarkFunction.h>

#include <string>
#include <vector>

// Function 4: function 2 times (1 + 0.4 |N(0, 1)|), a fresh draw per evaluation while the noise is
// on. Unimodal, non-separable; search range [-100, 100].
class F04ShiftedSchwefelNoise : public BenchmarkFunction {
public:
    F04ShiftedSchwefelNoise(int dimension, double bias,
                            const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    std::vector<double> shifted;
};
