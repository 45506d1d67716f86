/*
 * Builds function 21 by passing CompositionFunction its dimension, bias, name, family(3) and the
 * hybrid_func3_M_D data name.
 */
#include <cec2005/F21RotatedHybridComposition3.h>

F21RotatedHybridComposition3::F21RotatedHybridComposition3(int dimension, double bias,
                                                           const std::string& dataDirectory)
    : CompositionFunction(dimension, bias, "Rotated Hybrid Composition Function", dataDirectory,
                          family(3), "hybrid_func3_M_D") {}
