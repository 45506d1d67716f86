/*
 * Implements CMAES. execute reads the inputs, and init builds the weights, learning rates and a
 * unit covariance around a mean drawn inside the variable ranges. Each generation then runs
 * samplePopulation, clamps the members that leave the limits, evaluates every member, calls
 * storeBest and finally updateDistribution. updateDistribution moves the mean, both evolution
 * paths, the lower triangle of C and sigma, and from time to time refreshes B, diagD and invsqrtC
 * from C. arx keeps each generation's sampled, possibly clamped, points for updateDistribution to
 * read. deleteParams sizes its rows by numberOfVariables and lambda, so neither may change between
 * init and it.
 */
#include "optimisation/algorithms/CMAES.h"

#include "optimisation/util/UtilsCMAES.h"

#include <ObjectiveComparator.h>
#include <Problem.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <Variable.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

namespace {
double** newMatrix(int rows, int columns) {
    double** matrix = new double*[rows];
    for (int i = 0; i < rows; ++i) {
        // The () zero-fills each row; B, C and invsqrtC rely on this because init sets only their
        // diagonals.
        matrix[i] = new double[columns]();
    }
    return matrix;
}

void deleteMatrix(double** matrix, int rows) {
    // Lets deleteParams run again after it has already set every pointer to null.
    if (matrix == nullptr) {
        return;
    }
    for (int i = 0; i < rows; ++i) {
        delete[] matrix[i];
    }
    delete[] matrix;
}
}  // namespace

CMAES::CMAES(Problem* problem) : Algorithm(problem) {}

CMAES::~CMAES() = default;

void CMAES::init() {
    const int N = problem->getNumberOfVariables();
    const double n = N;
    numberOfVariables = N;

    // Integer halving: a lambda of 10 or 11 gives 5 parents.
    mu = lambda / 2;
    weights = new double[mu];
    double sum = 0.0;
    for (int i = 0; i < mu; ++i) {
        // Weight i is log(mu) − log(i+1), so the last parent's weight is always 0; for mu 5 the
        // raw weights are about 1.609, 0.916, 0.511, 0.223 and 0, summing to 3.259.
        weights[i] = std::log(static_cast<double>(mu)) - std::log(i + 1.0);
        sum += weights[i];
    }
    double normalisedSum = 0.0;
    double sumOfSquares = 0.0;
    for (int i = 0; i < mu; ++i) {
        weights[i] /= sum;
        normalisedSum += weights[i];
        sumOfSquares += weights[i] * weights[i];
    }
    // normalisedSum is 1 up to rounding, so mueff is 1 / Σw²; for mu 5 the normalised weights
    // 0.494, 0.281, 0.157, 0.068 and 0 give mueff ≈ 2.84.
    mueff = normalisedSum * normalisedSum / sumOfSquares;

    cc = (mueff / n + 4) / (n + 4 + 2 * mueff / n);
    cs = (mueff + 2) / (n + mueff + 5);
    c1 = 2 / ((n + 1.3) * (n + 1.3) + mueff);
    // For n 10 and mueff 2.84, c1 ≈ 0.0153 and cmu ≈ 0.0162. Capping cmu at 1 − c1 keeps c1 + cmu
    // ≤ 1, so the old covariance keeps a weight of 1 − c1 − cmu that is never negative.
    cmu = std::min(1 - c1, 2 * (mueff - 2 + 1 / mueff) / ((n + 2) * (n + 2) + mueff));
    damps = 1 + 2 * std::max(0.0, std::sqrt((mueff - 1) / (n + 1)) - 1) + cs;
    // Series approximation of the expected length of an N-dimensional standard normal vector, used
    // as the yardstick for ps; it is about 3.08 for n 10.
    chiN = std::sqrt(n) * (1.0 - 1.0 / (4.0 * n) + 1.0 / (21.0 * n * n));
    // An absolute starting step, the same whatever the width of the variable ranges.
    sigma = 0.3;

    xmean = new double[N];
    xold = new double[N]();
    pc = new double[N]();
    ps = new double[N]();
    diagD = new double[N];
    B = newMatrix(N, N);
    C = newMatrix(N, N);
    invsqrtC = newMatrix(N, N);
    arx = newMatrix(lambda, N);
    for (int i = 0; i < N; ++i) {
        diagD[i] = 1.0;
        B[i][i] = 1.0;
        C[i][i] = 1.0;
        invsqrtC[i][i] = 1.0;
    }
    eigeneval = 0;
    sampleGenerator.seed(1);

    // One generator for all variables, a new distribution per variable (its cached second value
    // is dropped). The standard normal is scaled by hand: the same value as a distribution with
    // that mean and deviation, and a variable with equal limits keeps a valid deviation.
    Generator generator;
    for (int j = 0; j < N; ++j) {
        const double lower = problem->getLowerLimit(j);
        const double upper = problem->getUpperLimit(j);
        std::normal_distribution<double> normal(0.0, 1.0);
        // The range centre plus a quarter of its width times a standard normal z: limits 0 and 10
        // give 5 + 2.5z.
        xmean[j] = normal(generator) * ((upper - lower) / 4) + (lower + (upper - lower) / 2);
    }
}

void CMAES::deleteParams() {
    delete[] xmean;
    xmean = nullptr;
    delete[] xold;
    xold = nullptr;
    delete[] weights;
    weights = nullptr;
    delete[] pc;
    pc = nullptr;
    delete[] ps;
    ps = nullptr;
    delete[] diagD;
    diagD = nullptr;
    deleteMatrix(B, numberOfVariables);
    B = nullptr;
    deleteMatrix(C, numberOfVariables);
    C = nullptr;
    deleteMatrix(invsqrtC, numberOfVariables);
    invsqrtC = nullptr;
    deleteMatrix(arx, lambda);
    arx = nullptr;
}

SolutionSet* CMAES::samplePopulation() {
    const int N = numberOfVariables;
    std::normal_distribution<double> normal(0.0, 1.0);
    double* artmp = new double[N];
    for (int i = 0; i < lambda; ++i) {
        for (int j = 0; j < N; ++j) {
            // Scales standard normals by the eigenvalue roots, then rotates them by B: arx[i] =
            // xmean + sigma·B·D·z, a draw from N(xmean, sigma²C).
            artmp[j] = diagD[j] * normal(sampleGenerator);
        }
        for (int j = 0; j < N; ++j) {
            double sum = 0.0;
            for (int k = 0; k < N; ++k) {
                sum += B[j][k] * artmp[k];
            }
            arx[i][j] = xmean[j] + sigma * sum;
        }
    }
    delete[] artmp;
    // arx stays filled after the set is made, because updateDistribution reads these rows rather
    // than the solutions.
    return genoPhenoTransformation(arx);
}

SolutionSet* CMAES::genoPhenoTransformation(double** x) {
    SolutionSet* solutions = new SolutionSet(lambda);
    for (int i = 0; i < lambda; ++i) {
        solutions->add(genoPhenoTransformation(x[i]));
    }
    return solutions;
}

Solution* CMAES::genoPhenoTransformation(double* x) {
    Solution* solution = new Solution(problem);
    Variable** variables = solution->getDecisionVariables();
    for (int j = 0; j < numberOfVariables; ++j) {
        variables[j]->setValue(x[j]);
    }
    return solution;
}

bool CMAES::isFeasible(Solution* solution) {
    Variable** variables = solution->getDecisionVariables();
    for (int j = 0; j < problem->getNumberOfVariables(); ++j) {
        const double value = variables[j]->getValue();
        // Written as a negated range test, so a NaN value, which fails both comparisons, counts as
        // infeasible.
        if (!(value >= problem->getLowerLimit(j) && value <= problem->getUpperLimit(j))) {
            return false;
        }
    }
    return true;
}

Solution* CMAES::resampleSingle(int i) {
    for (int j = 0; j < numberOfVariables; ++j) {
        // Clamping arx itself, not only the solution, makes the mean and covariance updates use
        // the same point that was evaluated.
        if (arx[i][j] > problem->getUpperLimit(j)) {
            arx[i][j] = problem->getUpperLimit(j);
        } else if (arx[i][j] < problem->getLowerLimit(j)) {
            arx[i][j] = problem->getLowerLimit(j);
        }
    }
    return genoPhenoTransformation(arx[i]);
}

void CMAES::storeBest(Comparator* comparator) {
    Solution* candidate = new Solution(population->best(comparator));
    // Objective 0 is compared directly, so a tie keeps the earlier solution; the comparator only
    // chooses which member is copied.
    if (bestSolution == nullptr || candidate->getObjective(0) < bestSolution->getObjective(0)) {
        delete bestSolution;
        bestSolution = candidate;
    } else {
        delete candidate;
    }
}

void CMAES::updateDistribution() {
    const int N = numberOfVariables;
    const double n = N;

    // Rank the population: the first mu indices are the parents, best first.
    double* arfitness = new double[lambda];
    int* arindex = new int[lambda];
    for (int i = 0; i < lambda; ++i) {
        arfitness[i] = population->get(i)->getObjective(0);
        arindex[i] = i;
    }
    UtilsCMAES::minFastSort(arfitness, arindex, lambda);

    for (int j = 0; j < N; ++j) {
        xold[j] = xmean[j];
        xmean[j] = 0.0;
        for (int k = 0; k < mu; ++k) {
            // The new mean is the weighted sum of the mu best rows of arx; since the last weight
            // is 0, the mu-th parent does not move it.
            xmean[j] += weights[k] * arx[arindex[k]][j];
        }
    }

    // Cumulation: the step-size path through C^(-1/2), then the covariance path.
    double* y = new double[N];
    for (int j = 0; j < N; ++j) {
        y[j] = 0.0;
        for (int k = 0; k < N; ++k) {
            // Uses the invsqrtC from the last decomposition, which may be several generations old.
            y[j] += invsqrtC[j][k] * (xmean[k] - xold[k]) / sigma;
        }
    }
    double psSquares = 0.0;
    for (int j = 0; j < N; ++j) {
        ps[j] = (1 - cs) * ps[j] + std::sqrt(cs * (2 - cs) * mueff) * y[j];
        psSquares += ps[j] * ps[j];
    }
    const double psnorm = std::sqrt(psSquares);
    const double hsig =
        psnorm / std::sqrt(1 - std::pow(1 - cs, 2.0 * counteval / lambda)) / chiN < 1.4 + 2 / (n + 1) ? 1.0 : 0.0;
    for (int j = 0; j < N; ++j) {
        pc[j] = (1 - cc) * pc[j] + hsig * std::sqrt(cc * (2 - cc) * mueff) * (xmean[j] - xold[j]) / sigma;
    }

    // Rank-one and rank-mu update of the lower triangle.
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j <= i; ++j) {
            // The (1 − hsig)·cc(2 − cc) term restores the variance that a stalled pc leaves out;
            // only cells with i ≥ j are touched.
            C[i][j] = (1 - c1 - cmu) * C[i][j] + c1 * (pc[i] * pc[j] + (1 - hsig) * cc * (2 - cc) * C[i][j]);
            for (int k = 0; k < mu; ++k) {
                // Selected steps are measured from the old mean and divided by the sigma they were
                // sampled with, which is why sigma is updated only after this loop.
                C[i][j] += cmu * weights[k] * (arx[arindex[k]][i] - xold[i]) * (arx[arindex[k]][j] - xold[j]) /
                           sigma / sigma;
            }
        }
    }

    // For n 10 and mueff 2.84, cs ≈ 0.271 and damps ≈ 1.271, so psnorm = 1.2·chiN multiplies sigma
    // by exp(0.213·0.2) ≈ 1.044; a psnorm below chiN shrinks it.
    sigma *= std::exp((cs / damps) * (psnorm / chiN - 1));

    // The decomposition costs N^3: only after enough evaluations since the last one.
    if (counteval - eigeneval > lambda / (c1 + cmu) / n / 10) {
        eigeneval = counteval;
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j <= i; ++j) {
                // Mirrors C's lower triangle into B, since C's upper triangle is never updated;
                // after the two calls below, diagD holds the eigenvalues and B the eigenvectors.
                B[i][j] = B[j][i] = C[i][j];
            }
        }
        double* offdiag = new double[N];
        UtilsCMAES::tred2(N, B, diagD, offdiag);
        UtilsCMAES::tql2(N, diagD, offdiag, B);
        delete[] offdiag;
        // A failed check or a negative eigenvalue ends the run after this generation.
        if (UtilsCMAES::checkEigenSystem(N, C, diagD, B) > 0) {
            counteval = maxEvaluations;
        }
        for (int j = 0; j < N; ++j) {
            if (diagD[j] < 0) {
                std::cerr << "CMAES::updateDistribution(): WARNING - an eigenvalue has become negative." << std::endl;
                counteval = maxEvaluations;
            }
            // A negative eigenvalue turns into NaN here and spreads into invsqrtC, but the run has
            // already been set to stop, so no sample ever uses it.
            diagD[j] = std::sqrt(diagD[j]);
        }
        for (int i = 0; i < N; ++i) {
            for (int r = 0; r < N; ++r) {
                invsqrtC[i][r] = 0.0;
                for (int k = 0; k < N; ++k) {
                    // Builds invsqrtC = B·D⁻¹·Bᵀ, where diagD now holds the roots, so it inverts
                    // the square root of C.
                    invsqrtC[i][r] += ((1 / diagD[k]) * B[i][k]) * B[r][k];
                }
            }
        }
    }

    delete[] y;
    delete[] arfitness;
    delete[] arindex;
}

SolutionSet* CMAES::execute() {
    requireProblem("CMAES.execute");
    lambda = requireIntInput("CMAES.execute", "populationSize");
    maxEvaluations = requireIntInput("CMAES.execute", "maxEvaluations");
    if (lambda < 4) {
        std::cerr << "CMAES.execute: populationSize (" << lambda << ") must be at least 4" << std::endl;
        exit(-1);
    }
    counteval = 0;
    // Reset on each run so that storeBest takes the first generation's best unconditionally.
    bestSolution = nullptr;
    Comparator* comparator = new ObjectiveComparator(0);

    init();
    // counteval moves only after a full generation, so the last one can pass the budget: lambda 10
    // with maxEvaluations 25 runs 3 generations and 30 evaluations.
    while (counteval < maxEvaluations) {
        population = samplePopulation();
        for (int i = 0; i < lambda; ++i) {
            if (!isFeasible(population->get(i))) {
                population->replace(i, resampleSingle(i));
            }
            // Each member is evaluated after any clamping, so its objectives match the arx row
            // that updateDistribution ranks.
            problem->evaluate(population->get(i));
        }
        counteval += lambda;
        storeBest(comparator);
        // Must follow storeBest and the counteval increase, because it reads this generation's
        // objectives and the generation count.
        updateDistribution();
        // Only the solution set is freed here; arx is reused by the next generation.
        delete population;
        population = nullptr;
    }
    deleteParams();
    delete comparator;

    SolutionSet* result = new SolutionSet(1);
    if (bestSolution != nullptr) {
        result->add(bestSolution);
        // Cleared so the algorithm no longer holds the solution that the result now owns.
        bestSolution = nullptr;
    }
    return result;
}
