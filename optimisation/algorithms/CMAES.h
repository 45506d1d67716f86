#pragma once

#include "optimisation/core/Algorithm.h"

#include <random>

class Comparator;
class Solution;

// Single-objective covariance matrix adaptation evolution strategy: each generation samples
// lambda points from a multivariate normal distribution (mean, step size, covariance), clamps
// samples that leave the problem's limits, evaluates them, keeps the best solution seen, and moves
// the distribution toward the better half with rank-one and rank-mu updates and cumulative
// step-size adaptation. Only objective 0 counts, smaller being better.
// Inputs (key: what the void* points at): "populationSize" int (lambda, at least 4),
// "maxEvaluations" int. No operator.
// Its random numbers come from standard-library generators seeded with 1, not from the framework's
// random source: every run starts from the same mean and draws the same sequence of samples, so
// runs are repeatable for a deterministic problem.
// The sampling generator lives for the whole run. Made anew (seeded with 1) for every generation,
// it would hand each generation the same standard-normal values, and the strategy stalls: on a
// 10-variable sphere with lambda 10 it stops near 1e-2 for any budget.
// A generation counts lambda evaluations, so a run evaluates lambda x ceil(maxEvaluations / lambda)
// solutions (objectives only, no constraints), unless a failed check of the eigen decomposition
// or a negative eigenvalue writes its warning on standard error and ends the run after the
// current generation.
// A missing problem or input, or lambda below 4 (one parent with weight 0: the weights would not
// be numbers), writes a line on standard error and ends the process.
class CMAES : public Algorithm {
public:
    // The standard generator of the strategy, seeded with 1 wherever a run starts one.
    using Generator = std::linear_congruential_engine<unsigned long, 16807ul, 0ul, 2147483647ul>;

    explicit CMAES(Problem* problem);
    ~CMAES() override;

    // Returns a new set holding the best solution found (empty when maxEvaluations is not above
    // 0); the caller deletes the set and, through it, the solution.
    SolutionSet* execute() override;

protected:
    // The run's state lives from init to deleteParams; the operations below are valid only in
    // between (population only inside a generation).
    void init();
    // Fills arx and returns a new set of lambda new solutions carrying its rows.
    SolutionSet* samplePopulation();
    // A new set of lambda new solutions, solution i carrying row i of x.
    SolutionSet* genoPhenoTransformation(double** x);
    // A new solution carrying x.
    Solution* genoPhenoTransformation(double* x);
    // Whether every variable lies within the problem's limits, both ends included.
    bool isFeasible(Solution* solution);
    // Clamps row i of arx to the problem's limits in place; returns a new solution carrying it.
    Solution* resampleSingle(int i);
    // Keeps a copy of the population's best member when it beats bestSolution (strictly).
    void storeBest(Comparator* comparator);
    void updateDistribution();
    void deleteParams();

    int lambda = 0;
    int counteval = 0;
    int maxEvaluations = 0;
    double sigma = 0.0;
    // Arrays of N (the problem's variables), mu, or lambda x N values; owned, made by init.
    double* xmean = nullptr;
    double* xold = nullptr;
    int mu = 0;
    double* weights = nullptr;
    double mueff = 0.0;
    double cc = 0.0;
    double cs = 0.0;
    double c1 = 0.0;
    double cmu = 0.0;
    double damps = 0.0;
    double* pc = nullptr;
    double* ps = nullptr;
    // Eigenvectors of C as columns.
    double** B = nullptr;
    // Square roots of the eigenvalues of C.
    double* diagD = nullptr;
    // Only the lower triangle (row >= column) is updated and read.
    double** C = nullptr;
    double** invsqrtC = nullptr;
    int eigeneval = 0;
    double chiN = 0.0;
    double** arx = nullptr;
    // The current generation; owned with its members.
    SolutionSet* population = nullptr;
    // Owned until execute hands it over in the result.
    Solution* bestSolution = nullptr;

private:
    int numberOfVariables = 0;
    // Reseeded with 1 by init; draws every generation's samples.
    Generator sampleGenerator;
};
