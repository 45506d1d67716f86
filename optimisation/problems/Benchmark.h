#pragma once

#include <cec2005/BenchmarkFunction.h>

#include <fstream>
#include <mutex>
#include <random>
#include <string>

class HCJob;

// The CEC 2005 real-parameter suite: a factory of its 25 functions with the biases of the suite's
// bias file, its basic functions, the shift, rotation and hybrid-composition operations, and
// readers of its text data files. The function classes themselves call these operations.
//
// Mended against the original design:
// - the shared noise source is guarded by randomMutex, so concurrent experiment runs draw from
//   one sequence without a data race;
// - copies hold their own biases, so copying a Benchmark no longer frees them twice;
// - a hybrid composition whose weights all underflow to zero weighs its components equally
//   instead of dividing by a zero sum.
class Benchmark {
public:
    static const int NUM_TEST_FUNC = 25;
    static const int MAX_SUPPORT_DIM = 100;
    static constexpr double PIx2 = 6.283185307179586;
    static const std::string DEFAULT_FILE_BIAS;

    // The noise source of every noisy function, shared by all callers and seeded once when the
    // library is loaded. Hold randomMutex for every use of e2 or dist.
    static std::mt19937 e2;
    static std::normal_distribution<double> dist;
    static std::mutex randomMutex;

    Benchmark();
    // Reads the 25 biases from the first line of biasFile; ends the process when it cannot.
    explicit Benchmark(std::string biasFile);
    Benchmark(const Benchmark& other);
    Benchmark& operator=(const Benchmark& other);
    ~Benchmark();

    // Returns a new function object for functionNumber (1 to 25) with its bias; the caller
    // deletes it. Any other number ends the process.
    BenchmarkFunction* testFunctionFactory(int functionNumber, int dimension) const;

    // Basic functions over the n values of x.
    static double sphere(double* x, int n);
    // sphere times (1 + 0.1 |g|), g one draw of the shared noise source.
    static double sphere_noise(double* x, int n);
    static double schwefel_102(double* x, int n);
    static double rosenbrock(double* x, int n);
    static double griewank(double* x, int n);
    static double ackley(double* x, int n);
    static double rastrigin(double* x, int n);
    static double rastriginNonCont(double* x, int n);
    static double weierstrass(double* x, int n);
    static double weierstrass(double* x, int n, double a, double b, int kmax);
    static double F8F2(double* x, int n);
    static double EScafferF6(double* x, int n);
    static double EScafferF6NonCont(double* x, int n);
    static double elliptic(double* x, int n);

    static double F2(double x, double y);
    static double F8(double x);
    static double ScafferF6(double x, double y);
    // Rounds halves away from zero.
    static double myRound(double x);
    // x when it lies within 0.5 of o, else x rounded to the nearest multiple of 0.5.
    static double myXRound(double x, double o);
    static double myXRound(double x);

    // result = x - o.
    static void shift(double* result, double* x, double* o, int n);
    // result = x A, x a row vector; result must not alias x.
    static void xA(double* result, double* x, double** A, int n);
    static void rotate(double* result, double* x, double** M, int n);
    // result = A x, x a column vector; result must not alias x.
    static void Ax(double* result, double** A, double* x, int n);

    // The weighted sum of the job's components at x, without the function's own bias. Writes the
    // job's work arrays, so one job must not be evaluated by two threads at once.
    static double hybrid_composition(double* x, HCJob* job, int length);

    // Readers of whitespace-separated numbers, one row per line. Each ends the process with a
    // message when the file cannot be opened, a line is missing or a line holds too few numbers.
    static void loadRowVector(std::ifstream& in, int columns, double* row);
    static void loadMatrix(std::ifstream& in, int rows, int columns, double** matrix);
    static void loadRowVectorFromFile(std::string path, int columns, double* row);
    static void loadMatrixFromFile(std::string path, int rows, int columns, double** matrix);
    static void loadNMatrixFromFile(std::string path, int count, int rows, int columns,
                                    double*** matrices);

private:
    double* biases;
};
