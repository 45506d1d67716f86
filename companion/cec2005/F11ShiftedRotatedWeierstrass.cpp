/*
 * Evaluates the Weierstrass function shifted by o and rotated. The optimum and the rotation are
 * loaded once at construction, and two member buffers are reused on each call.
 */
#include <cec2005/F11ShiftedRotatedWeierstrass.h>

#include "optimisation/problems/Benchmark.h"

F11ShiftedRotatedWeierstrass::F11ShiftedRotatedWeierstrass(int dimension, double bias,
                                                           const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Rotated Weierstrass Function", dataDirectory),
      optimum(dimension),
      rotation(dimension, dimension),
      shifted(dimension),
      rotated(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("weierstrass_data.txt"), dimension, optimum.data());
    Benchmark::loadMatrixFromFile(matrixFile("weierstrass_M_D"), dimension, dimension,
                                  rotation.data());
}

double F11ShiftedRotatedWeierstrass::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // Because the rotation acts on x - o, the input x = o reaches the function as the zero vector.
    Benchmark::rotate(rotated.data(), shifted.data(), rotation.data(), dimension);
    return Benchmark::weierstrass(rotated.data(), dimension) + bias;
}
