#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/DataMatrix.h>

#include <string>
#include <vector>

// Function 5: Schwefel's problem 2.6, max_i |A_i x - B_i| with B = A o. The first ceil(D/4)
// coordinates of o are -100 and those from floor(3D/4) (counting from 1) on are 100, so the
// optimum lies on the bounds of [-100, 100]. Unimodal.
class F05SchwefelGlobalOptBound : public BenchmarkFunction {
public:
    F05SchwefelGlobalOptBound(int dimension, double bias,
                              const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> optimum;
    DataMatrix A;
    std::vector<double> B;
    std::vector<double> product;
};
