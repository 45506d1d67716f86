/*
 * Builds one of the four hybrid composition functions from a table of ten components and their
 * parameters. The constructor fills the HCJob with scale, sigmas, lambdas, biases, shifts and
 * rotations, then computes each component's normaliser. f evaluates through
 * Benchmark::hybrid_composition and adds the bias. setNoise swaps the sphere for its noisy variant
 * in the one family that has a noisy component.
 */
#include <cec2005/CompositionFunction.h>

#include "optimisation/problems/Benchmark.h"

#include <utility>
#include <vector>

namespace {
// Gives the component tables a plain (x, n) function that forwards to Benchmark::weierstrass.
double weierstrass(double* x, int n) { return Benchmark::weierstrass(x, n); }
}  // namespace

// Numbers 1 to 3 pick their tables; any other number gives the fourth. The trailing -1 marks a
// family with no noisy component.
CompositionFunction::Family CompositionFunction::family(int number) {
    switch (number) {
    case 1:
        return {{Benchmark::rastrigin, Benchmark::rastrigin, weierstrass, weierstrass,
                 Benchmark::griewank, Benchmark::griewank, Benchmark::ackley, Benchmark::ackley,
                 Benchmark::sphere, Benchmark::sphere},
                {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                {1, 1, 10, 10, 5.0 / 60, 5.0 / 60, 5.0 / 32, 5.0 / 32, 5.0 / 100, 5.0 / 100},
                "hybrid_func1_data.txt",
                -1};
    case 2:
        return {{Benchmark::ackley, Benchmark::ackley, Benchmark::rastrigin, Benchmark::rastrigin,
                 Benchmark::sphere, Benchmark::sphere, weierstrass, weierstrass,
                 Benchmark::griewank, Benchmark::griewank},
                {1, 2, 1.5, 1.5, 1, 1, 1.5, 1.5, 2, 2},
                {2 * 5.0 / 32, 5.0 / 32, 2 * 1.0, 1, 2 * 5.0 / 100, 5.0 / 100, 2 * 10.0, 10,
                 2 * 5.0 / 60, 5.0 / 60},
                "hybrid_func2_data.txt",
                -1};
    case 3:
        return {{Benchmark::EScafferF6, Benchmark::EScafferF6, Benchmark::rastrigin,
                 Benchmark::rastrigin, Benchmark::F8F2, Benchmark::F8F2, weierstrass, weierstrass,
                 Benchmark::griewank, Benchmark::griewank},
                {1, 1, 1, 1, 1, 2, 2, 2, 2, 2},
                {5 * 5.0 / 100, 5.0 / 100, 5 * 1.0, 1, 5 * 1.0, 1, 5 * 10.0, 10, 5 * 5.0 / 200,
                 5.0 / 200},
                "hybrid_func3_data.txt",
                -1};
    default:
        // The last component is the sphere with noise in fitness; setNoise installs the noise.
        return {{weierstrass, Benchmark::EScafferF6, Benchmark::F8F2, Benchmark::ackley,
                 Benchmark::rastrigin, Benchmark::griewank, Benchmark::EScafferF6NonCont,
                 Benchmark::rastriginNonCont, Benchmark::elliptic, Benchmark::sphere},
                {2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
                {10, 5.0 / 20, 1, 5.0 / 32, 1, 5.0 / 100, 5.0 / 50, 1, 5.0 / 100, 5.0 / 100},
                "hybrid_func4_data.txt",
                9};
    }
}

// The component array is copied into the job, so later changes by setNoise touch only this
// object's job.
CompositionFunction::Job::Job(int dimension, const std::array<Component, COMPONENTS>& components)
    : HCJob(COMPONENTS, dimension), components(components) {}

// Calls component i directly; it is used for the normalisers in the constructor.
double CompositionFunction::Job::evaluateComponent(int i, double* x, int length) {
    return components[i](x, length);
}

CompositionFunction::CompositionFunction(int dimension, double bias, std::string name,
                                         std::string dataDirectory, const Family& family,
                                         const std::string& rotationPrefix)
    : BenchmarkFunction(dimension, bias, std::move(name), std::move(dataDirectory)),
      job(dimension, family.components),
      noisyComponent(family.noisyComponent) {
    // Component i gets bias 100 i, e.g. component 3 gets 300.
    job.scale = 2000.0;
    for (int i = 0; i < COMPONENTS; ++i) {
        job.sigmas[i] = family.sigmas[i];
        job.lambdas[i] = family.lambdas[i];
        job.componentBiases[i] = 100.0 * i;
    }
    // Loads ten shift vectors of dimension values; an empty rotation prefix gives identity
    // rotations instead of reading a file.
    Benchmark::loadMatrixFromFile(dataFile(family.shiftFile), COMPONENTS, dimension, job.shifts);
    if (rotationPrefix.empty()) {
        for (int i = 0; i < COMPONENTS; ++i) {
            for (int r = 0; r < dimension; ++r) {
                for (int c = 0; c < dimension; ++c) job.rotations[i][r][c] = (r == c) ? 1.0 : 0.0;
            }
        }
    } else {
        Benchmark::loadNMatrixFromFile(matrixFile(rotationPrefix), COMPONENTS, dimension, dimension,
                                       job.rotations);
    }

    // Each component is normalised by its value at (5, ..., 5) / lambda, rotated. The noisy
    // component is still the plain sphere here, so its normaliser is a constant of the function.
    std::vector<double> scaled(dimension);
    std::vector<double> rotated(dimension);
    for (int i = 0; i < COMPONENTS; ++i) {
        // The scaled point repeats 5 / lambda, e.g. lambda 5.0 / 32 gives 32 in every coordinate;
        // the rotations must already be loaded for the rotate call.
        for (int k = 0; k < dimension; ++k) scaled[k] = 5.0 / job.lambdas[i];
        Benchmark::rotate(rotated.data(), scaled.data(), job.rotations[i], dimension);
        job.maxValues[i] = job.evaluateComponent(i, rotated.data(), dimension);
    }
    // Called from this constructor, the virtual call reaches CompositionFunction::setNoise, which
    // installs the noisy sphere after the normalisers are fixed.
    setNoise(true);
}

// The bias is added outside the composition, on top of the component biases.
double CompositionFunction::f(double* x) { return composition(x) + bias; }

void CompositionFunction::setNoise(bool enabled) {
    BenchmarkFunction::setNoise(enabled);
    // For families without a noisy component, only the flag changes.
    if (noisyComponent >= 0) {
        job.components[noisyComponent] = enabled ? Benchmark::sphere_noise : Benchmark::sphere;
    }
}

double CompositionFunction::composition(double* x) {
    // Evaluation uses the job's own work arrays, so one object serves one thread at a time.
    return Benchmark::hybrid_composition(x, &job, dimension);
}
