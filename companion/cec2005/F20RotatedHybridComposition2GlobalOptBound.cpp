#include <cec2005/F20RotatedHybridComposition2GlobalOptBound.h>

F20RotatedHybridComposition2GlobalOptBound::F20RotatedHybridComposition2GlobalOptBound(
    int dimension, double bias, const std::string& dataDirectory)
    : CompositionFunction(
          dimension, bias,
          "Rotated Hybrid Composition Function with the Global Optimum on the Bounds",
          dataDirectory, family(2), "hybrid_func2_M_D") {
    // The last component's optimum is the origin, a trap beside the global optimum.
    for (int k = 0; k < dimension; ++k) job.shifts[9][k] = 0.0;
    for (int j = 0; j < dimension / 2; ++j) job.shifts[0][2 * j + 1] = 5.0;
}
