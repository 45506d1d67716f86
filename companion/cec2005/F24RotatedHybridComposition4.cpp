/*
 * Builds function 24 by passing CompositionFunction family(4) and the hybrid_func4_M_D data name:
 * ten different component functions.
 */
#include <cec2005/F24RotatedHybridComposition4.h>

F24RotatedHybridComposition4::F24RotatedHybridComposition4(int dimension, double bias,
                                                           const std::string& dataDirectory)
    : CompositionFunction(dimension, bias, "Rotated Hybrid Composition Function", dataDirectory,
                          family(4), "hybrid_func4_M_D") {}
