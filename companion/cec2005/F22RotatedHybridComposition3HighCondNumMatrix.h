#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 22: function 21 with rotations of high condition numbers (10 to 5000).
class F22RotatedHybridComposition3HighCondNumMatrix : public CompositionFunction {
public:
    F22RotatedHybridComposition3HighCondNumMatrix(
        int dimension, double bias, const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
