#pragma once

#include <cec2005/BenchmarkFunction.h>
#include <cec2005/HCJob.h>

#include <array>
#include <string>

// Base of the hybrid compositions (functions 15 to 25): ten basic functions, each shifted to its
// own optimum, scaled, rotated and normalised to C = 2000 at the point (5, ..., 5), then weighted
// by the distance of x to each optimum. The global optimum is the first component's shift.
class CompositionFunction : public BenchmarkFunction {
public:
    static const int COMPONENTS = 10;
    using Component = double (*)(double* x, int n);

    // The published settings of one composition family: component functions, sigma and lambda per
    // component, the file of the ten shift vectors, and the one component (if any) with noise in
    // fitness.
    struct Family {
        std::array<Component, COMPONENTS> components;
        std::array<double, COMPONENTS> sigmas;
        std::array<double, COMPONENTS> lambdas;
        std::string shiftFile;
        int noisyComponent;
    };
    // Families 1 to 4, as functions 15, 18, 21 and 24 define them.
    static Family family(int number);

    double f(double* x) override;
    void setNoise(bool enabled) override;

protected:
    // rotationPrefix names the ten rotation matrices (e.g. "hybrid_func1_M_D"); empty means
    // identity matrices.
    CompositionFunction(int dimension, double bias, std::string name, std::string dataDirectory,
                        const Family& family, const std::string& rotationPrefix);

    // The weighted sum of the components at x, without the bias.
    double composition(double* x);

    class Job : public HCJob {
    public:
        Job(int dimension, const std::array<Component, COMPONENTS>& components);
        double evaluateComponent(int i, double* x, int length) override;
        std::array<Component, COMPONENTS> components;
    };
    Job job;

private:
    int noisyComponent;
};
