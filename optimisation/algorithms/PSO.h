#pragma once

#include "optimisation/core/Algorithm.h"

class Comparator;
class Operator;
class Solution;

// Single-objective particle swarm with a constriction coefficient: every particle is pulled toward
// its own best position and toward the best position the whole swarm has found, with both
// acceleration constants 2.05 and the constriction factor they imply. Only objective 0 counts,
// smaller being better; a position leaving the problem's limits is clamped to them and keeps its
// velocity.
// Inputs (key: what the void* points at): "swarmSize" int (at least 1), "maxIterations" int.
// Operators: "mutation" (in place), optional: only mopsoMutation applies it, execute does not.
// The algorithm owns none of them.
// A run evaluates swarmSize x (1 + maxIterations) solutions (objectives only, no constraints).
// execute returns a copy of the best particle of the final swarm: its current position, which can
// be worse than the best position any particle visited.
// A missing problem or input, or a swarm size below 1 (no particle to return), writes a line on
// standard error and ends the process.
class PSO : public Algorithm {
public:
    explicit PSO(Problem* problem);
    ~PSO() override;

    // Returns a new set of one solution; the caller deletes it. Each run starts from a new swarm.
    SolutionSet* execute() override;

    // With rho = c1 + c2: 1 when rho <= 4, else 2 / |2 - rho - sqrt(rho^2 - 4 rho)|.
    double constrictionCoefficient(double c1, double c2);
    // Linear decrease from wmax at iteration 0 to wmin at maxIterations. execute does not use it.
    double inertiaWeight(int iteration, int maxIterations, double wmax, double wmin);
    // Returns v unchanged. execute does not use it.
    double velocityConstriction(double v, double* deltaMax, double* deltaMin, int variableIndex, int particleIndex);

protected:
    // The run's work state lives from initParams to deleteParams; the operations below it are valid
    // only in between.
    void initParams();
    void deleteParams();
    // The velocity update; the two arguments do not change the result.
    void computeSpeed(int iteration, int maxIterations);
    // Moves every particle and clamps it to the problem's limits.
    void computeNewPositions();
    // Applies "mutation" to the particles 0, 6, 12, ...; without that operator it writes
    // "PSO.mopsoMutation: operator \"mutation\" is not set" on standard error and ends the process.
    void mopsoMutation(int iteration, int maxIterations);

    int swarmSize = 0;
    int maxIterations = 0;
    int iteration = 0;
    // Current positions; owned.
    SolutionSet* swarm = nullptr;
    // swarmSize owned copies: the best position each particle visited.
    Solution** localBest = nullptr;
    // Owned copy of the best position any particle visited.
    Solution* globalBest = nullptr;
    // swarmSize rows of one velocity per variable; owned.
    double** speed = nullptr;
    Operator* mutation = nullptr;
    // Objective 0, smaller first; owned, like the selector built on it.
    Comparator* comparator;
    Operator* bestSolutionSelector;
    double r1High = 1.0;
    double r1Low = 0.0;
    double r2High = 1.0;
    double r2Low = 0.0;
    // Applied to a velocity component whose position was clamped to the lower or upper limit.
    double lowerBoundVelocityFactor = 1.0;
    double upperBoundVelocityFactor = 1.0;
};
