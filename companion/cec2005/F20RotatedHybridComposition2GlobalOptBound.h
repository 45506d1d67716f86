#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 20: function 18 with every second coordinate of the global optimum (the second, fourth,
// ...) set to 5, on the bounds of [-5, 5].
class F20RotatedHybridComposition2GlobalOptBound : public CompositionFunction {
public:
    F20RotatedHybridComposition2GlobalOptBound(
        int dimension, double bias, const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
