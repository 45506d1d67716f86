#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 15: composition of Rastrigin, Weierstrass, Griewank, Ackley and sphere functions (two
// of each), unrotated. Multi-modal; search range [-5, 5].
class F15HybridComposition1 : public CompositionFunction {
public:
    F15HybridComposition1(int dimension, double bias,
                          const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
