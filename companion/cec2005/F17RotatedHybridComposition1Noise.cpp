/*
 * Uses function 16's settings and overrides f to scale the composition by a random factor while
 * noise is on.
 */
#include <cec2005/F17RotatedHybridComposition1Noise.h>

F17RotatedHybridComposition1Noise::F17RotatedHybridComposition1Noise(
    int dimension, double bias, const std::string& dataDirectory)
    : CompositionFunction(dimension, bias,
                          "Rotated Hybrid Composition Function with Noise in Fitness",
                          dataDirectory, family(1), "hybrid_func1_M_D") {}

double F17RotatedHybridComposition1Noise::f(double* x) {
    double value = composition(x);
    // The bias is added after scaling, so the noise never touches it.
    if (noise) value *= 1.0 + 0.2 * absoluteGaussian();
    return value + bias;
}
