/*
 * Builds function 19 from family 2 with a narrower first component, and moves the last component's
 * optimum to the origin.
 */
#include <cec2005/F19RotatedHybridComposition2NarrowBasinGlobalOpt.h>

namespace {
CompositionFunction::Family narrowBasin() {
    // This copies family 2 and changes only the first component's sigma and lambda, so the other
    // nine components stay as family 2 defines them.
    CompositionFunction::Family settings = CompositionFunction::family(2);
    settings.sigmas[0] = 0.1;
    // This works out to 0.1 * 5 / 32 = 0.015625.
    settings.lambdas[0] = 0.1 * 5.0 / 32;
    return settings;
}
}  // namespace

F19RotatedHybridComposition2NarrowBasinGlobalOpt::F19RotatedHybridComposition2NarrowBasinGlobalOpt(
    int dimension, double bias, const std::string& dataDirectory)
    : CompositionFunction(
          dimension, bias,
          "Rotated Hybrid Composition Function with a Narrow Basin for the Global Optimum",
          dataDirectory, narrowBasin(), "hybrid_func2_M_D") {
    // The last component's optimum is the origin, a trap beside the global optimum.
    for (int k = 0; k < dimension; ++k) job.shifts[9][k] = 0.0;
}
