/*
 * Evaluates Ackley's function shifted by o and rotated. After loading, half of o's coordinates are
 * forced onto the lower bound.
 */
#include <cec2005/F08ShiftedRotatedAckleyGlobalOptBound.h>

#include "optimisation/problems/Benchmark.h"

F08ShiftedRotatedAckleyGlobalOptBound::F08ShiftedRotatedAckleyGlobalOptBound(
    int dimension, double bias, const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias,
                        "Shifted Rotated Ackley's Function with Global Optimum on Bounds",
                        dataDirectory),
      optimum(dimension),
      rotation(dimension, dimension),
      shifted(dimension),
      rotated(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("ackley_func_data.txt"), dimension, optimum.data());
    // The forcing loop runs after the file load, so it overwrites the loaded values. With odd D,
    // such as D = 5, j runs from 0 to 1 and sets indices 0 and 2, leaving index 4 as loaded.
    Benchmark::loadMatrixFromFile(matrixFile("ackley_M_D"), dimension, dimension, rotation.data());
    // The first, third, ... coordinates of the optimum sit on the lower bound.
    for (int j = 0; j < dimension / 2; ++j) optimum[2 * j] = -32.0;
}

double F08ShiftedRotatedAckleyGlobalOptBound::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // Rotating the shifted vector means x = o lands on the origin, where Ackley's function is
    // least.
    Benchmark::rotate(rotated.data(), shifted.data(), rotation.data(), dimension);
    return Benchmark::ackley(rotated.data(), dimension) + bias;
}
