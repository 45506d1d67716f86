/*
 * Evaluates Griewank's function shifted by o and rotated. The constructor loads o and the rotation
 * matrix, and each call shifts x, rotates it into a second buffer and adds the bias.
 */
#include <cec2005/F07ShiftedRotatedGriewank.h>

#include "optimisation/problems/Benchmark.h"

F07ShiftedRotatedGriewank::F07ShiftedRotatedGriewank(int dimension, double bias,
                                                     const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Rotated Griewank's Function without Bounds",
                        dataDirectory),
      optimum(dimension),
      rotation(dimension, dimension),
      shifted(dimension),
      rotated(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("griewank_func_data.txt"), dimension, optimum.data());
    // The optimum and the rotation named griewank_M_D are read once here, so f never touches a
    // file.
    Benchmark::loadMatrixFromFile(matrixFile("griewank_M_D"), dimension, dimension,
                                  rotation.data());
}

double F07ShiftedRotatedGriewank::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // Rotation follows the shift, so x = o gives the zero vector, and Griewank's minimum at the
    // origin maps to x = o.
    Benchmark::rotate(rotated.data(), shifted.data(), rotation.data(), dimension);
    return Benchmark::griewank(rotated.data(), dimension) + bias;
}
