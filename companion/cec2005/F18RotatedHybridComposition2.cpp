#include <cec2005/F18RotatedHybridComposition2.h>

F18RotatedHybridComposition2::F18RotatedHybridComposition2(int dimension, double bias,
                                                           const std::string& dataDirectory)
    : CompositionFunction(dimension, bias, "Rotated Hybrid Composition Function", dataDirectory,
                          family(2), "hybrid_func2_M_D") {
    // The last component's optimum is the origin, a trap beside the global optimum.
    for (int k = 0; k < dimension; ++k) job.shifts[9][k] = 0.0;
}
