/*
 * Evaluates function 2 with multiplicative noise. It shifts x by o, takes Schwefel 1.2, scales the
 * result by a random factor when noise is on, then adds the bias.
 */
#include <cec2005/F04ShiftedSchwefelNoise.h>

#include "optimisation/problems/Benchmark.h"

F04ShiftedSchwefelNoise::F04ShiftedSchwefelNoise(int dimension, double bias,
                                                 const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Schwefel's Problem 1.2 with Noise in Fitness",
                        dataDirectory),
      optimum(dimension),
      shifted(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("schwefel_102_data.txt"), dimension, optimum.data());
}

double F04ShiftedSchwefelNoise::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    double value = Benchmark::schwefel_102(shifted.data(), dimension);
    // The factor is at least 1, so noise only raises the value, and at x = o the zero base value
    // stays zero.
    if (noise) value *= 1.0 + 0.4 * absoluteGaussian();
    // The bias is added after scaling, so the noise never scales it.
    return value + bias;
}
