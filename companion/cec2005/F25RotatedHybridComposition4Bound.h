#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 25: function 24 searched without bounds, initialised in [2, 5]; the global optimum lies
// outside the initial range.
class F25RotatedHybridComposition4Bound : public CompositionFunction {
public:
    F25RotatedHybridComposition4Bound(int dimension, double bias,
                                      const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
