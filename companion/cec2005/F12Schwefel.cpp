/*
 * Evaluates Schwefel's problem 2.13. The constructor reads a, b and alpha from one file and stores
 * B(alpha) once, so each call only computes B(x) and sums the squared differences before adding
 * the bias.
 */
#include <cec2005/F12Schwefel.h>

#include "optimisation/problems/Benchmark.h"

#include <cmath>

F12Schwefel::F12Schwefel(int dimension, double bias, const std::string& dataDirectory)
    : BenchmarkFunction(dimension, bias, "Schwefel's Problem 2.13", dataDirectory),
      a(dimension, dimension),
      b(dimension, dimension),
      alpha(dimension),
      atAlpha(dimension),
      atX(dimension) {
    // The file holds a (100 lines), then b (100 lines), then alpha; the first D rows and columns
    // of each are used.
    const int lines = 2 * Benchmark::MAX_SUPPORT_DIM + 1;
    DataMatrix file(lines, dimension);
    Benchmark::loadMatrixFromFile(dataFile("schwefel_213_data.txt"), lines, dimension, file.data());
    for (int r = 0; r < dimension; ++r) {
        for (int c = 0; c < dimension; ++c) {
            a[r][c] = file[r][c];
            // b begins MAX_SUPPORT_DIM rows into the file, so its rows sit at a fixed offset
            // whatever D is.
            b[r][c] = file[Benchmark::MAX_SUPPORT_DIM + r][c];
        }
    }
    // alpha is taken from the file's last line.
    for (int k = 0; k < dimension; ++k) alpha[k] = file[lines - 1][k];
    // This call must come after a, b and alpha are filled, since periodicSums reads all three.
    // atAlpha then stays fixed for every later call.
    periodicSums(atAlpha.data(), alpha.data());
}

// Each B_i needs D sine and cosine pairs, so one call costs D * D of each.
void F12Schwefel::periodicSums(double* result, const double* x) {
    for (int i = 0; i < dimension; ++i) {
        double sum = 0.0;
        for (int j = 0; j < dimension; ++j)
            sum += a[i][j] * std::sin(x[j]) + b[i][j] * std::cos(x[j]);
        result[i] = sum;
    }
}

double F12Schwefel::f(double* x) {
    periodicSums(atX.data(), x);
    double sum = 0.0;
    for (int i = 0; i < dimension; ++i) {
        // At x = alpha every difference is zero, so f returns exactly the bias.
        const double difference = atAlpha[i] - atX[i];
        sum += difference * difference;
    }
    return sum + bias;
}
