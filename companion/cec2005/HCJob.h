#pragma once

#include <vector>

// One hybrid composition of the suite: its component count, dimension and scale C, the
// per-component sigma, bias, lambda, normaliser, shift vector and rotation matrix, and the work
// arrays that Benchmark::hybrid_composition fills. The job owns every array; its fields point into
// them. A derived job says what each component function is.
class HCJob {
public:
    HCJob(int functionCount, int dimension);
    virtual ~HCJob();
    HCJob(const HCJob&) = delete;
    HCJob& operator=(const HCJob&) = delete;

    // Value of component function i at x (length values).
    virtual double evaluateComponent(int i, double* x, int length) = 0;

    int functionCount;
    int dimension;
    double scale = 0.0;
    double* sigmas;
    double* componentBiases;
    double* lambdas;
    double* maxValues;
    double** shifts;
    double*** rotations;
    double* componentWeights;
    double** shifted;
    double** rotated;

private:
    std::vector<double> perComponent;    // sigmas, biases, lambdas, normalisers, weights
    std::vector<double> vectorValues;    // shifts, shifted and rotated vectors
    std::vector<double*> vectorRows;
    std::vector<double> matrixValues;    // rotation matrices
    std::vector<double*> matrixRows;
    std::vector<double**> matrices;
};
