/*
 * Evaluates Schwefel's problem 1.2 at x shifted by the optimum read at construction. Each call
 * reuses the member buffer shifted and adds the bias.
 */
#include <cec2005/F02ShiftedSchwefel.h>

#include "optimisation/problems/Benchmark.h"

F02ShiftedSchwefel::F02ShiftedSchwefel(int dimension, double bias, const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Schwefel's Problem 1.2", dataDirectory),
      optimum(dimension),
      shifted(dimension) {
    // Function 4 reads the same data file, so both functions share the optimum o.
    Benchmark::loadRowVectorFromFile(dataFile("schwefel_102_data.txt"), dimension, optimum.data());
}

double F02ShiftedSchwefel::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    return Benchmark::schwefel_102(shifted.data(), dimension) + bias;
}
