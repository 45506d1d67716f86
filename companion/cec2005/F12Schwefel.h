#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/DataMatrix.h>

#include <string>
#include <vector>

// Function 12: Schwefel's problem 2.13, sum_i (A_i - B_i(x))^2 with
// B_i(x) = sum_j (a_ij sin x_j + b_ij cos x_j) and A_i = B_i(alpha); the optimum is x = alpha.
// Multi-modal; search range [-pi, pi].
class F12Schwefel : public BenchmarkFunction {
public:
    F12Schwefel(int dimension, double bias,
                const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    // B_i at x, written to result.
    void periodicSums(double* result, const double* x);

    DataMatrix a;
    DataMatrix b;
    std::vector<double> alpha;
    std::vector<double> atAlpha;
    std::vector<double> atX;
};
