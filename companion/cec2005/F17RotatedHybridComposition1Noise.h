#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 17: function 16 times (1 + 0.2 |N(0, 1)|), a fresh draw per evaluation while the noise
// is on.
class F17RotatedHybridComposition1Noise : public CompositionFunction {
public:
    F17RotatedHybridComposition1Noise(int dimension, double bias,
                                      const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
    double f(double* x) override;
};
