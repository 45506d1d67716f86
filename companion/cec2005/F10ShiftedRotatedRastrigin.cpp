/*
 * Evaluates Rastrigin's function shifted by o and rotated. The optimum o and the D x D rotation
 * are read once in the constructor, and each call fills shifted, then rotated, before adding the
 * bias.
 */
#include <cec2005/F10ShiftedRotatedRastrigin.h>

#include "optimisation/problems/Benchmark.h"

F10ShiftedRotatedRastrigin::F10ShiftedRotatedRastrigin(int dimension, double bias,
                                                       const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Rotated Rastrigin's Function", dataDirectory),
      optimum(dimension),
      rotation(dimension, dimension),
      shifted(dimension),
      rotated(dimension) {
    // This is the same optimum file as function 9, so the two functions differ only by the
    // rotation.
    Benchmark::loadRowVectorFromFile(dataFile("rastrigin_func_data.txt"), dimension,
                                     optimum.data());
    Benchmark::loadMatrixFromFile(matrixFile("rastrigin_M_D"), dimension, dimension,
                                  rotation.data());
}

double F10ShiftedRotatedRastrigin::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // The rotation acts on x - o, so Rastrigin's minimum at the origin maps to x = o.
    Benchmark::rotate(rotated.data(), shifted.data(), rotation.data(), dimension);
    return Benchmark::rastrigin(rotated.data(), dimension) + bias;
}
