/*
 * Evaluates Rosenbrock's function on z = x - o + 1. The optimum o is loaded once in the
 * constructor, and one buffer is reused on each call.
 */
#include <cec2005/F06ShiftedRosenbrock.h>

#include "optimisation/problems/Benchmark.h"

F06ShiftedRosenbrock::F06ShiftedRosenbrock(int dimension, double bias,
                                           const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Rosenbrock's Function", dataDirectory),
      optimum(dimension),
      shifted(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("rosenbrock_func_data.txt"), dimension,
                                     optimum.data());
}

double F06ShiftedRosenbrock::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // Rosenbrock's minimum lies at z = (1, ..., 1), so adding 1 places it at x = o. For example,
    // x_i = o_i gives z_i = 1.
    for (int i = 0; i < dimension; ++i) shifted[i] += 1.0;
    return Benchmark::rosenbrock(shifted.data(), dimension) + bias;
}
