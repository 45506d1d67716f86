#pragma once

#include <cec2005/CompositionFunction.h>

#include <string>

// Function 24: rotated composition of ten different functions: Weierstrass, expanded Scaffer F6,
// F8F2, Ackley, Rastrigin, Griewank, non-continuous expanded Scaffer F6, non-continuous
// Rastrigin, high-conditioned elliptic, and the sphere with noise in fitness (1 + 0.1 |N(0, 1)|).
// Multi-modal; search range [-5, 5].
class F24RotatedHybridComposition4 : public CompositionFunction {
public:
    F24RotatedHybridComposition4(int dimension, double bias,
                                 const std::string& dataDirectory = DEFAULT_DATA_DIRECTORY);
};
