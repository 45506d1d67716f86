/*
 * Differs from function 24 only in its name; nothing in this constructor sets bounds or initial
 * ranges.
 */
#include <cec2005/F25RotatedHybridComposition4Bound.h>

F25RotatedHybridComposition4Bound::F25RotatedHybridComposition4Bound(
    int dimension, double bias, const std::string& dataDirectory)
    : CompositionFunction(dimension, bias, "Rotated Hybrid Composition Function without Bounds",
                          dataDirectory, family(4), "hybrid_func4_M_D") {}
