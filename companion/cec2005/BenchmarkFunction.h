#pragma once

#include <string>

// Base of the 25 CEC 2005 functions: the value at a point of `dimension` doubles, the function's
// bias included. Each function reads its shift vector and rotation matrices from a data directory
// holding the suite's support files; a missing or short file ends the process with the reader's
// message. Rotation matrices exist for dimensions 2, 10, 30 and 50; shift vectors for up to 100.
class BenchmarkFunction {
public:
    // Relative to the working directory, like Benchmark's default bias file.
    static const std::string DEFAULT_DATA_DIRECTORY;

    BenchmarkFunction(int dimension, double bias, std::string name, std::string dataDirectory);
    virtual ~BenchmarkFunction();
    BenchmarkFunction(const BenchmarkFunction&) = delete;
    BenchmarkFunction& operator=(const BenchmarkFunction&) = delete;

    // Value at x (dimension values, left unchanged). Uses the object's work arrays, so one object
    // serves one thread at a time.
    virtual double f(double* x) = 0;

    int getDimension() const;
    double getBias() const;
    const std::string& getName() const;

    // Noise in fitness (functions 4, 17, 24 and 25) is on by default; switched off, those functions
    // give exact values. The other functions ignore the switch.
    virtual void setNoise(bool enabled);
    bool isNoiseEnabled() const;

protected:
    // Path of one support file of the data directory.
    std::string dataFile(const std::string& fileName) const;
    // Path of the rotation file prefix + dimension + ".txt", e.g. "griewank_M_D" gives
    // "griewank_M_D10.txt" for dimension 10.
    std::string matrixFile(const std::string& prefix) const;
    // |N(0, 1)|, drawn from Benchmark's shared noise source under its lock.
    static double absoluteGaussian();

    const int dimension;
    const double bias;
    const std::string name;
    const std::string dataDirectory;
    bool noise = true;
};
