/*
 * Evaluates the expanded Griewank-Rosenbrock function F8F2 on z = x - o + 1, with o loaded once at
 * construction.
 */
#include <cec2005/F13ShiftedExpandedGriewankRosenbrock.h>

#include "optimisation/problems/Benchmark.h"

F13ShiftedExpandedGriewankRosenbrock::F13ShiftedExpandedGriewankRosenbrock(
    int dimension, double bias, const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias,
                        "Shifted Expanded Griewank's plus Rosenbrock's Function (F8F2)",
                        dataDirectory),
      optimum(dimension),
      shifted(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("EF8F2_func_data.txt"), dimension, optimum.data());
}

double F13ShiftedExpandedGriewankRosenbrock::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // The Rosenbrock part is least at z = (1, ..., 1), so adding 1 moves the optimum to x = o. For
    // example, x_i = o_i gives z_i = 1.
    for (int i = 0; i < dimension; ++i) shifted[i] += 1.0;
    return Benchmark::F8F2(shifted.data(), dimension) + bias;
}
