/*
 * Holds the common fields of the CEC 2005 functions and builds the paths of their support files
 * from the data directory. It also draws absolute Gaussian noise from Benchmark's shared
 * generator.
 */
#include <cec2005/BenchmarkFunction.h>

#include "optimisation/problems/Benchmark.h"

#include <cmath>
#include <utility>

// A relative path, so it resolves against the process's working directory at each file open.
const std::string BenchmarkFunction::DEFAULT_DATA_DIRECTORY =
    "../../data/cec2005CompetitionResources/supportData";

BenchmarkFunction::BenchmarkFunction(int dimension, double bias, std::string name,
                                     std::string dataDirectory)
    : dimension(dimension),
      bias(bias),
      name(std::move(name)),
      dataDirectory(std::move(dataDirectory)) {}

BenchmarkFunction::~BenchmarkFunction() = default;

int BenchmarkFunction::getDimension() const { return dimension; }

double BenchmarkFunction::getBias() const { return bias; }

const std::string& BenchmarkFunction::getName() const { return name; }

void BenchmarkFunction::setNoise(bool enabled) { noise = enabled; }

bool BenchmarkFunction::isNoiseEnabled() const { return noise; }

std::string BenchmarkFunction::dataFile(const std::string& fileName) const {
    // The directory and file name are joined with "/", e.g. "dir" and "a.txt" give "dir/a.txt".
    return dataDirectory + "/" + fileName;
}

std::string BenchmarkFunction::matrixFile(const std::string& prefix) const {
    return dataFile(prefix + std::to_string(dimension) + ".txt");
}

double BenchmarkFunction::absoluteGaussian() {
    // The generator and distribution are shared static state, so draws are serialised by
    // Benchmark's mutex across all functions and threads.
    std::lock_guard<std::mutex> lock(Benchmark::randomMutex);
    return std::fabs(Benchmark::dist(Benchmark::e2));
}
