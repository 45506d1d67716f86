#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 18: rotated composition of Ackley, Rastrigin, sphere, Weierstrass and Griewank functions
// (two of each), the last component's optimum at the origin. Multi-modal; search range [-5, 5].
class F18RotatedHybridComposition2 : public CompositionFunction {
public:
    F18RotatedHybridComposition2(int dimension, double bias,
                                 const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
