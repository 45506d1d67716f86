/*
 * Evaluates Scaffer's F6 over successive pairs, shifted by o and rotated. The optimum and the
 * rotation are read once in the constructor, and each call fills two member buffers before adding
 * the bias.
 */
#include <cec2005/F14ShiftedRotatedExpandedScaffer.h>

#include "optimisation/problems/Benchmark.h"

F14ShiftedRotatedExpandedScaffer::F14ShiftedRotatedExpandedScaffer(int dimension, double bias,
                                                                   const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Rotated Expanded Scaffer's F6 Function",
                        dataDirectory),
      optimum(dimension),
      rotation(dimension, dimension),
      shifted(dimension),
      rotated(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("E_ScafferF6_func_data.txt"), dimension,
                                     optimum.data());
    // The rotation file is named E_ScafferF6_M_D and resolved through matrixFile.
    Benchmark::loadMatrixFromFile(matrixFile("E_ScafferF6_M_D"), dimension, dimension,
                                  rotation.data());
}

double F14ShiftedRotatedExpandedScaffer::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // Shifting first means x = o maps to the origin after rotation.
    Benchmark::rotate(rotated.data(), shifted.data(), rotation.data(), dimension);
    return Benchmark::EScafferF6(rotated.data(), dimension) + bias;
}
