/*
 * Builds function 22 with the same family(3) components as function 21, but with the
 * hybrid_func3_HM_D data name instead.
 */
#include <cec2005/F22RotatedHybridComposition3HighCondNumMatrix.h>

F22RotatedHybridComposition3HighCondNumMatrix::F22RotatedHybridComposition3HighCondNumMatrix(
    int dimension, double bias, const std::string& dataDirectory)
    : CompositionFunction(dimension, bias,
                          "Rotated Hybrid Composition Function with High Condition Number Matrix",
                          dataDirectory, family(3), "hybrid_func3_HM_D") {}
