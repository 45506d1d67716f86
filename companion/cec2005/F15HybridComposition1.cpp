/*
 * Builds function 15 from family 1 with an empty rotation prefix, so every component uses an
 * identity matrix.
 */
#include <cec2005/F15HybridComposition1.h>

F15HybridComposition1::F15HybridComposition1(int dimension, double bias,
                                             const std::string& dataDirectory)
    : CompositionFunction(dimension, bias, "Hybrid Composition Function", dataDirectory, family(1),
                          "") {}
