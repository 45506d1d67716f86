/*
 * Evaluates Schwefel's problem 2.6. The constructor reads o and A from one file, moves parts of o
 * onto the bounds and precomputes B = A o. Each call forms A x into product and returns the
 * largest |A_i x - B_i| plus the bias.
 */
#include <cec2005/F05SchwefelGlobalOptBound.h>

#include "optimisation/problems/Benchmark.h"

#include <algorithm>
#include <cmath>
#include <limits>

F05SchwefelGlobalOptBound::F05SchwefelGlobalOptBound(int dimension, double bias,
                                                     const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Schwefel's Problem 2.6 with Global Optimum on Bounds",
                        dataDirectory),
      optimum(dimension),
      A(dimension, dimension),
      B(dimension),
      product(dimension) {
    // The file holds o on its first line, then the rows of A; the first D of each are used.
    DataMatrix file(dimension + 1, dimension);
    Benchmark::loadMatrixFromFile(dataFile("schwefel_206_data.txt"), dimension + 1, dimension,
                                  file.data());
    for (int k = 0; k < dimension; ++k) optimum[k] = file[0][k];
    for (int r = 0; r < dimension; ++r) {
        for (int c = 0; c < dimension; ++c) A[r][c] = file[r + 1][c];
    }
    // This is ceil(D/4). For example, D = 10 gives 13 / 4 = 3, so indices 0 to 2 become -100.
    const int lowerEnd = (dimension + 3) / 4;
    for (int k = 0; k < lowerEnd; ++k) optimum[k] = -100.0;
    // For D = 10, 3 * 10 / 4 = 7, and minus 1 gives index 6, so indices 6 to 9 become 100. The max
    // with 1 keeps the start at 0 when 3D/4 rounds down to 0.
    const int upperStart = std::max(3 * dimension / 4, 1) - 1;
    for (int k = upperStart; k < dimension; ++k) optimum[k] = 100.0;
    // B must be formed after o is moved onto the bounds, so that every difference, and with it f
    // minus the bias, is zero at the moved x = o.
    Benchmark::Ax(B.data(), A.data(), optimum.data(), dimension);
}

double F05SchwefelGlobalOptBound::f(double* x) {
    Benchmark::Ax(product.data(), A.data(), x, dimension);
    // Starting from the lowest double lets the first absolute difference always replace it.
    double largest = std::numeric_limits<double>::lowest();
    for (int i = 0; i < dimension; ++i) largest = std::max(largest, std::fabs(product[i] - B[i]));
    return largest + bias;
}
