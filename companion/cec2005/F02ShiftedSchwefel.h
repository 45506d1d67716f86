#pragma once

#include <cec2005/BenchmarkFunction.h>

#include <string>
#include <vector>

// Function 2: Schwefel's problem 1.2 (squared prefix sums), shifted to o. Unimodal, non-separable;
// search range [-100, 100].
class F02ShiftedSchwefel : public BenchmarkFunction {
public:
    F02ShiftedSchwefel(int dimension, double bias,
                       const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    std::vector<double> shifted;
};
