#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 16: function 15 with each component rotated (condition 2).
class F16RotatedHybridComposition1 : public CompositionFunction {
public:
    F16RotatedHybridComposition1(int dimension, double bias,
                                 const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
