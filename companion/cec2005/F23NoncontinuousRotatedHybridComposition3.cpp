/*
 * Scores function 21's composition at a rounded copy of x, then adds the bias; one member buffer
 * sized to the dimension is reused on every call.
 */
#include <cec2005/F23NoncontinuousRotatedHybridComposition3.h>

#include "optimisation/problems/Benchmark.h"

F23NoncontinuousRotatedHybridComposition3::F23NoncontinuousRotatedHybridComposition3(
    int dimension, double bias, const std::string& dataDirectory)
    : CompositionFunction(dimension, bias, "Non-Continuous Rotated Hybrid Composition Function",
                          dataDirectory, family(3), "hybrid_func3_M_D"),
      rounded(dimension) {}

double F23NoncontinuousRotatedHybridComposition3::f(double* x) {
    // Each coordinate is rounded against the first component's shift vector.
    for (int k = 0; k < dimension; ++k) rounded[k] = Benchmark::myXRound(x[k], job.shifts[0][k]);
    return composition(rounded.data()) + bias;
}
