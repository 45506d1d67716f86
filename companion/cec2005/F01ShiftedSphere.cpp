/*
 * Evaluates the shifted sphere function. The constructor loads the optimum o once, and each call
 * shifts x into a reused buffer and adds the bias.
 */
#include <cec2005/F01ShiftedSphere.h>

#include "optimisation/problems/Benchmark.h"

F01ShiftedSphere::F01ShiftedSphere(int dimension, double bias, const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Sphere Function", dataDirectory),
      optimum(dimension),
      shifted(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("sphere_func_data.txt"), dimension, optimum.data());
}

double F01ShiftedSphere::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // At x = o the shifted vector is zero, so the sphere term vanishes and f returns exactly the
    // bias.
    return Benchmark::sphere(shifted.data(), dimension) + bias;
}
