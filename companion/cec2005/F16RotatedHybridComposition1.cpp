/*
 * Builds function 16 from family 1, the same settings as function 15, but with the rotation
 * matrices named by hybrid_func1_M_D.
 */
#include <cec2005/F16RotatedHybridComposition1.h>

F16RotatedHybridComposition1::F16RotatedHybridComposition1(int dimension, double bias,
                                                           const std::string& dataDirectory)
    : CompositionFunction(dimension, bias, "Rotated Hybrid Composition Function", dataDirectory,
                          family(1), "hybrid_func1_M_D") {}
