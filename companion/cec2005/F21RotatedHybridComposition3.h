#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 21: rotated composition of expanded Scaffer F6, Rastrigin, F8F2, Weierstrass and
// Griewank functions (two of each). Multi-modal; search range [-5, 5].
class F21RotatedHybridComposition3 : public CompositionFunction {
public:
    F21RotatedHybridComposition3(int dimension, double bias,
                                 const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
