#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 19: function 18 with a narrow basin around the global optimum (sigma 0.1 and lambda
// 0.1 * 5 / 32 for the first component).
class F19RotatedHybridComposition2NarrowBasinGlobalOpt : public CompositionFunction {
public:
    F19RotatedHybridComposition2NarrowBasinGlobalOpt(
        int dimension, double bias, const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
