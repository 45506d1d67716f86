#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>
#include <vector>

// Function 23: function 21 of x with every coordinate farther than 0.5 from the global optimum
// rounded to the nearest multiple of 0.5.
class F23NoncontinuousRotatedHybridComposition3 : public CompositionFunction {
public:
    F23NoncontinuousRotatedHybridComposition3(
        int dimension, double bias, const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;

private:
    std::vector<double> rounded;
};
