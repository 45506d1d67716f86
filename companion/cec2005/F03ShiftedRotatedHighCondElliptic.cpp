/*
 * Evaluates the high-conditioned elliptic function. The constructor loads o and a D x D rotation
 * matrix, and each call shifts x by o, rotates the result into a second buffer and adds the bias.
 */
#include <cec2005/F03ShiftedRotatedHighCondElliptic.h>

#include "optimisation/problems/Benchmark.h"

F03ShiftedRotatedHighCondElliptic::F03ShiftedRotatedHighCondElliptic(
    int dimension, double bias, const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Shifted Rotated High Conditioned Elliptic Function",
                        dataDirectory),
      optimum(dimension),
      rotation(dimension, dimension),
      shifted(dimension),
      rotated(dimension) {
    Benchmark::loadRowVectorFromFile(dataFile("high_cond_elliptic_rot_data.txt"), dimension,
                                     optimum.data());
    // The rotation is read once here through matrixFile with the name elliptic_M_D, so f does no
    // file work.
    Benchmark::loadMatrixFromFile(matrixFile("elliptic_M_D"), dimension, dimension,
                                  rotation.data());
}

double F03ShiftedRotatedHighCondElliptic::f(double* x) {
    Benchmark::shift(shifted.data(), x, optimum.data(), dimension);
    // Shifting comes before rotating, so x = o becomes the zero vector, stays zero after rotation,
    // and the optimum remains at x = o.
    Benchmark::rotate(rotated.data(), shifted.data(), rotation.data(), dimension);
    return Benchmark::elliptic(rotated.data(), dimension) + bias;
}
