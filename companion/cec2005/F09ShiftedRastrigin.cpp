/*
 * Evaluates Rastrigin's function at x shifted by the optimum loaded at construction, with no
 * rotation, and adds the bias.
 */
#include <cec2005/F09ShiftedRastrigin.h>

#include "optimisation/problems/Benchmark.h"

F09ShiftedRastrigin::F09ShiftedRastrigin(int dimension, double bias,
                                         const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Rastrigin's Function", dataDirectory),
      optimum(dimension),
      shifted(dimension) {
    // Function 10 reads the same file, so both functions share the optimum o.
    Benchmark::loadRowVectorFromFile(dataFile("rastrigin_func_data.txt"), dimension,
                                     optimum.data());
}

double F09ShiftedRastrigin::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    return Benchmark::rastrigin(shifted.data(), dimension) + bias;
}
