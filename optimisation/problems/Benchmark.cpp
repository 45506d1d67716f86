/*
 * Supports the CEC 2005 suite. The constructor loads the 25 per-function biases from one line of a
 * text file, and testFunctionFactory hands the matching bias to a newly allocated function object.
 * Those function objects then evaluate through the static basic functions, vector operations and
 * hybrid_composition. Noise comes from one generator shared by all instances and guarded by
 * randomMutex. Each reader call consumes whole lines from a stream, so a matrix spans consecutive
 * lines and several matrices in one file follow each other with no separators.
 */
#include "optimisation/problems/Benchmark.h"

#include <cec2005/F01ShiftedSphere.h>
#include <cec2005/F02ShiftedSchwefel.h>
#include <cec2005/F03ShiftedRotatedHighCondElliptic.h>
#include <cec2005/F04ShiftedSchwefelNoise.h>
#include <cec2005/F05SchwefelGlobalOptBound.h>
#include <cec2005/F06ShiftedRosenbrock.h>
#include <cec2005/F07ShiftedRotatedGriewank.h>
#include <cec2005/F08ShiftedRotatedAckleyGlobalOptBound.h>
#include <cec2005/F09ShiftedRastrigin.h>
#include <cec2005/F10ShiftedRotatedRastrigin.h>
#include <cec2005/F11ShiftedRotatedWeierstrass.h>
#include <cec2005/F12Schwefel.h>
#include <cec2005/F13ShiftedExpandedGriewankRosenbrock.h>
#include <cec2005/F14ShiftedRotatedExpandedScaffer.h>
#include <cec2005/F15HybridComposition1.h>
#include <cec2005/F16RotatedHybridComposition1.h>
#include <cec2005/F17RotatedHybridComposition1Noise.h>
#include <cec2005/F18RotatedHybridComposition2.h>
#include <cec2005/F19RotatedHybridComposition2NarrowBasinGlobalOpt.h>
#include <cec2005/F20RotatedHybridComposition2GlobalOptBound.h>
#include <cec2005/F21RotatedHybridComposition3.h>
#include <cec2005/F22RotatedHybridComposition3HighCondNumMatrix.h>
#include <cec2005/F23NoncontinuousRotatedHybridComposition3.h>
#include <cec2005/F24RotatedHybridComposition4.h>
#include <cec2005/F25RotatedHybridComposition4Bound.h>
#include <cec2005/HCJob.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

const std::string Benchmark::DEFAULT_FILE_BIAS =
    "../../data/cec2005CompetitionResources/supportData/fbias_data.txt";

// Seeded once, during static initialisation, from a single random_device value; every noisy
// evaluation then advances this one sequence.
std::mt19937 Benchmark::e2(std::random_device("default")());
std::normal_distribution<double> Benchmark::dist(0.0, 1.0);
std::mutex Benchmark::randomMutex;

namespace {
const double E = 2.718281828459045;
}  // namespace

// Delegates so that the default object reads its biases from the fixed relative path, which is
// resolved against the working directory.
Benchmark::Benchmark() : Benchmark(DEFAULT_FILE_BIAS) {}

Benchmark::Benchmark(std::string biasFile) : biases(new double[NUM_TEST_FUNC]) {
    loadRowVectorFromFile(biasFile, NUM_TEST_FUNC, biases);
}

// Allocates its own array and copies the values, so each object deletes only its own biases.
Benchmark::Benchmark(const Benchmark& other) : biases(new double[NUM_TEST_FUNC]) {
    std::copy(other.biases, other.biases + NUM_TEST_FUNC, biases);
}

// Copies into the array this object already owns; both arrays hold NUM_TEST_FUNC values, so the
// sizes always match.
Benchmark& Benchmark::operator=(const Benchmark& other) {
    std::copy(other.biases, other.biases + NUM_TEST_FUNC, biases);
    return *this;
}

Benchmark::~Benchmark() { delete[] biases; }

BenchmarkFunction* Benchmark::testFunctionFactory(int functionNumber, int dimension) const {
    if (functionNumber < 1 || functionNumber > NUM_TEST_FUNC) {
        std::cerr << "Incorrect number of function. Expected an integer between "
                  << "1 and 25." << std::endl;
        exit(-1);
    }
    // Function numbers start at 1 while the bias row starts at index 0; function 7, for example,
    // takes biases[6].
    const double bias = biases[functionNumber - 1];
    switch (functionNumber) {
    case 1: return new F01ShiftedSphere(dimension, bias);
    case 2: return new F02ShiftedSchwefel(dimension, bias);
    case 3: return new F03ShiftedRotatedHighCondElliptic(dimension, bias);
    case 4: return new F04ShiftedSchwefelNoise(dimension, bias);
    case 5: return new F05SchwefelGlobalOptBound(dimension, bias);
    case 6: return new F06ShiftedRosenbrock(dimension, bias);
    case 7: return new F07ShiftedRotatedGriewank(dimension, bias);
    case 8: return new F08ShiftedRotatedAckleyGlobalOptBound(dimension, bias);
    case 9: return new F09ShiftedRastrigin(dimension, bias);
    case 10: return new F10ShiftedRotatedRastrigin(dimension, bias);
    case 11: return new F11ShiftedRotatedWeierstrass(dimension, bias);
    case 12: return new F12Schwefel(dimension, bias);
    case 13: return new F13ShiftedExpandedGriewankRosenbrock(dimension, bias);
    case 14: return new F14ShiftedRotatedExpandedScaffer(dimension, bias);
    case 15: return new F15HybridComposition1(dimension, bias);
    case 16: return new F16RotatedHybridComposition1(dimension, bias);
    case 17: return new F17RotatedHybridComposition1Noise(dimension, bias);
    case 18: return new F18RotatedHybridComposition2(dimension, bias);
    case 19: return new F19RotatedHybridComposition2NarrowBasinGlobalOpt(dimension, bias);
    case 20: return new F20RotatedHybridComposition2GlobalOptBound(dimension, bias);
    case 21: return new F21RotatedHybridComposition3(dimension, bias);
    case 22: return new F22RotatedHybridComposition3HighCondNumMatrix(dimension, bias);
    case 23: return new F23NoncontinuousRotatedHybridComposition3(dimension, bias);
    case 24: return new F24RotatedHybridComposition4(dimension, bias);
    // After the range check, 25 is the only number that can reach this case.
    default: return new F25RotatedHybridComposition4Bound(dimension, bias);
    }
}

// Basic functions

double Benchmark::sphere(double* x, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += x[i] * x[i];
    return sum;
}

double Benchmark::sphere_noise(double* x, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += x[i] * x[i];
    double draw;
    {
        std::lock_guard<std::mutex> lock(randomMutex);
        // The lock covers only the draw, so concurrent callers take turns on the shared generator
        // but compute their sums in parallel.
        draw = dist(e2);
    }
    // fabs keeps the factor at least 1, so noise only raises the value: a draw of -2 gives sum *
    // 1.2.
    return sum * (1.0 + 0.1 * std::fabs(draw));
}

double Benchmark::schwefel_102(double* x, int n) {
    // Each term squares a running prefix sum; for x = (1, 2) the terms are 1 and 9, giving 10.
    double prefix = 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        prefix += x[i];
        sum += prefix * prefix;
    }
    return sum;
}

double Benchmark::rosenbrock(double* x, int n) {
    double sum = 0.0;
    // Terms pair neighbours, so n values give n - 1 terms and a single value gives 0.
    for (int i = 0; i < n - 1; ++i) {
        const double valley = x[i] * x[i] - x[i + 1];
        const double offset = x[i] - 1.0;
        sum += 100.0 * (valley * valley) + offset * offset;
    }
    return sum;
}

double Benchmark::griewank(double* x, int n) {
    double sum = 0.0;
    double product = 1.0;
    for (int i = 0; i < n; ++i) {
        sum += x[i] * x[i] / 4000.0;
        // The divisor uses i + 1, so the first cosine is divided by sqrt(1) rather than by zero.
        product *= std::cos(x[i] / std::sqrt(i + 1.0));
    }
    return sum - product + 1.0;
}

double Benchmark::ackley(double* x, int n) {
    // Zero values would divide by zero below.
    if (n < 1) return 0.0;
    double squares = 0.0;
    double cosines = 0.0;
    for (int i = 0; i < n; ++i) {
        squares += x[i] * x[i];
        cosines += std::cos(PIx2 * x[i]);
    }
    // At the origin this is -20 - e + 20 + e = 0, the minimum.
    return -20.0 * std::exp(-0.2 * std::sqrt(squares / n)) - std::exp(cosines / n) + 20.0 + E;
}

double Benchmark::rastrigin(double* x, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += x[i] * x[i] - 10.0 * std::cos(PIx2 * x[i]) + 10.0;
    return sum;
}

double Benchmark::rastriginNonCont(double* x, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        // myXRound examples: 0.3 stays 0.3, 0.8 becomes 1.0 and -1.3 becomes -1.5.
        const double y = myXRound(x[i]);
        sum += y * y - 10.0 * std::cos(PIx2 * y) + 10.0;
    }
    return sum;
}

double Benchmark::weierstrass(double* x, int n) { return weierstrass(x, n, 0.5, 3.0, 20); }

double Benchmark::weierstrass(double* x, int n, double a, double b, int kmax) {
    double sum1 = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k <= kmax; ++k) {
            // The +0.5 shift pairs with the subtraction of n * sum2 below: at x all zero each term
            // of sum1 equals the matching term of sum2, so the result is 0.
            sum1 += std::pow(a, k) * std::cos(std::pow(b, k) * PIx2 * (x[i] + 0.5));
        }
    }
    double sum2 = 0.0;
    for (int k = 0; k <= kmax; ++k) {
        sum2 += std::pow(a, k) * std::cos(std::pow(b, k) * PIx2 * 0.5);
    }
    return sum1 - n * sum2;
}

double Benchmark::F8F2(double* x, int n) {
    // Without values there is no last-to-first pair to read.
    if (n < 1) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n - 1; ++i) sum += F8(F2(x[i], x[i + 1]));
    // Closes the ring by pairing the last value with the first; with n = 1 this pairs x[0] with
    // itself.
    sum += F8(F2(x[n - 1], x[0]));
    return sum;
}

double Benchmark::EScafferF6(double* x, int n) {
    if (n < 1) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n - 1; ++i) sum += ScafferF6(x[i], x[i + 1]);
    sum += ScafferF6(x[n - 1], x[0]);
    return sum;
}

double Benchmark::EScafferF6NonCont(double* x, int n) {
    if (n < 1) return 0.0;
    double sum = 0.0;
    // Each value is rounded once and reused as the left operand of the next pair; first keeps the
    // rounded x[0] for the closing pair.
    double current = myXRound(x[0]);
    const double first = current;
    for (int i = 0; i < n - 1; ++i) {
        const double next = myXRound(x[i + 1]);
        sum += ScafferF6(current, next);
        current = next;
    }
    sum += ScafferF6(current, first);
    return sum;
}

double Benchmark::elliptic(double* x, int n) {
    // One value has no exponent i / (n - 1); it weighs 1, as the first value always does.
    if (n == 1) return x[0] * x[0];
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        // Weights grow geometrically from 1 at i = 0 to 1e6 at i = n - 1; for n = 3 they are 1,
        // 1000 and 1e6.
        sum += std::pow(1.0e6, static_cast<double>(i) / static_cast<double>(n - 1)) * (x[i] * x[i]);
    }
    return sum;
}

double Benchmark::F2(double x, double y) {
    const double valley = x * x - y;
    const double offset = x - 1.0;
    return 100.0 * (valley * valley) + offset * offset;
}

double Benchmark::F8(double x) { return x * x / 4000.0 - std::cos(x) + 1.0; }

double Benchmark::ScafferF6(double x, double y) {
    const double s = x * x + y * y;
    const double wave = std::sin(std::sqrt(s));
    const double damping = 1.0 + 0.001 * s;
    // At x = y = 0, s is 0 and the value is 0.5 + (0 - 0.5) / 1 = 0.
    return 0.5 + (wave * wave - 0.5) / (damping * damping);
}

double Benchmark::myRound(double x) {
    // Rounds the magnitude and then reapplies the sign: -2.5 gives -1 * round(2.5) = -3.
    const double sign = (x > 0) ? 1.0 : ((x < 0) ? -1.0 : 0.0);
    return sign * std::round(std::fabs(x));
}

double Benchmark::myXRound(double x, double o) {
    // Doubling, rounding and halving snaps x to the nearest multiple of 0.5: x = 1.3 with o = 0
    // gives myRound(2.6) * 0.5 = 1.5.
    return (std::fabs(x - o) < 0.5) ? x : (myRound(2.0 * x) * 0.5);
}

double Benchmark::myXRound(double x) {
    return (std::fabs(x) < 0.5) ? x : (myRound(2.0 * x) * 0.5);
}

// Vector operations

void Benchmark::shift(double* result, double* x, double* o, int n) {
    for (int i = 0; i < n; ++i) result[i] = x[i] - o[i];
}

void Benchmark::xA(double* result, double* x, double** A, int n) {
    for (int k = 0; k < n; ++k) {
        result[k] = 0.0;
        // Reads column k of A, so this is the row vector x times A; result[k] is zeroed first
        // because the inner loop accumulates into it.
        for (int j = 0; j < n; ++j) result[k] += x[j] * A[j][k];
    }
}

void Benchmark::rotate(double* result, double* x, double** M, int n) { xA(result, x, M, n); }

void Benchmark::Ax(double* result, double** A, double* x, int n) {
    for (int k = 0; k < n; ++k) {
        result[k] = 0.0;
        // Reads row k of A, which is xA with A transposed.
        for (int j = 0; j < n; ++j) result[k] += A[k][j] * x[j];
    }
}

double Benchmark::hybrid_composition(double* x, HCJob* job, int length) {
    // A job without components returns 0, which also keeps wmax from staying at its lowest() start
    // value.
    const int m = job->functionCount;
    if (m < 1) return 0.0;
    const int D = job->dimension;
    double* w = job->componentWeights;

    double wmax = std::numeric_limits<double>::lowest();
    for (int i = 0; i < m; ++i) {
        // The distance uses the job's dimension D, while shift and rotate work on length values.
        shift(job->shifted[i], x, job->shifts[i], length);
        double s = 0.0;
        for (int k = 0; k < D; ++k) s += job->shifted[i][k] * job->shifted[i][k];
        // The weight is exp(-|x - o_i|^2 / (2 D sigma_i^2)); a component whose shift equals x gets
        // weight 1.
        w[i] = std::exp(-s / (static_cast<double>(D + D) * job->sigmas[i] * job->sigmas[i]));
        wmax = std::max(wmax, w[i]);
    }

    const double p = std::pow(wmax, 10.0);
    double sum = 0.0;
    for (int i = 0; i < m; ++i) {
        // Every weight below the largest is damped by 1 - wmax^10, so near an optimum that
        // component dominates; at wmax = 1 the others drop to 0. Ties with wmax all stay undamped.
        if (w[i] != wmax) w[i] *= (1.0 - p);
        sum += w[i];
    }
    // Far from every optimum all weights underflow to 0; weigh the components equally, as the
    // organisers' reference does, rather than divide 0 by 0.
    if (sum == 0.0) {
        for (int i = 0; i < m; ++i) w[i] = 1.0;
        sum = m;
    }
    // After this the weights sum to 1, so the result is a convex mix of the scaled component
    // values plus their biases.
    for (int i = 0; i < m; ++i) w[i] /= sum;

    double result = 0.0;
    for (int i = 0; i < m; ++i) {
        // Divides the shifted point in place, so after this loop shifted no longer holds x - o;
        // the next call recomputes it.
        for (int k = 0; k < D; ++k) job->shifted[i][k] /= job->lambdas[i];
        rotate(job->rotated[i], job->shifted[i], job->rotations[i], length);
        const double g = job->evaluateComponent(i, job->rotated[i], length);
        // Each component value is multiplied by the job's scale, divided by its maxValues entry
        // and offset by its component bias before weighting.
        result += ((g * job->scale) / job->maxValues[i] + job->componentBiases[i]) * w[i];
    }
    return result;
}

// File readers

void Benchmark::loadRowVector(std::ifstream& in, int columns, double* row) {
    std::string line;
    // Each call consumes exactly one line, so consecutive calls on one stream read consecutive
    // rows; tokens beyond columns on that line are ignored.
    if (!std::getline(in, line)) {
        std::cerr << "Benchmark::loadRowVector: unexpected format encountered when "
                  << "reading from file (zero lines found)." << std::endl;
        exit(-1);
    }
    std::istringstream tokens(line);
    for (int i = 0; i < columns; ++i) {
        std::string token;
        if (!(tokens >> token)) {
            std::cerr << "Benchmark::loadRowVector: unexpected format encountered when "
                      << "reading from file (incorrect number of tokens)." << std::endl;
            exit(-1);
        }
        // strtod with no end pointer turns a token that is not a number into 0 rather than
        // failing.
        row[i] = std::strtod(token.c_str(), nullptr);
    }
}

void Benchmark::loadMatrix(std::ifstream& in, int rows, int columns, double** matrix) {
    for (int r = 0; r < rows; ++r) loadRowVector(in, columns, matrix[r]);
}

void Benchmark::loadRowVectorFromFile(std::string path, int columns, double* row) {
    std::ifstream in(path);
    if (!in.is_open()) {
        std::cerr << "Benchmark::loadRowVectorFromFile: failed when reading from file : " << path
                  << std::endl;
        exit(-1);
    }
    loadRowVector(in, columns, row);
}

void Benchmark::loadMatrixFromFile(std::string path, int rows, int columns, double** matrix) {
    std::ifstream in(path);
    if (!in.is_open()) {
        std::cerr << "Benchmark::loadMatrixFromFile: failed when reading from file : " << path
                  << std::endl;
        exit(-1);
    }
    loadMatrix(in, rows, columns, matrix);
}

void Benchmark::loadNMatrixFromFile(std::string path, int count, int rows, int columns,
                                    double*** matrices) {
    std::ifstream in(path);
    if (!in.is_open()) {
        std::cerr << "Benchmark::loadNMatrixFromFile: failed when reading from file : " << path
                  << std::endl;
        exit(-1);
    }
    // Matrices are read back to back with no separator, count * rows lines in all.
    for (int c = 0; c < count; ++c) loadMatrix(in, rows, columns, matrices[c]);
}
