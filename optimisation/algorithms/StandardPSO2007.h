#pragma once

#include "optimisation/core/Algorithm.h"

class AdaptiveRandomNeighborhood;
class Comparator;
class Operator;
class Solution;

// Single-objective particle swarm after the 2007 standard: every particle learns from its own best
// position and from the best position among its informants. An adaptive random neighbourhood
// supplies the informants and draws them again whenever an iteration leaves the swarm's best value
// where it was. Only objective 0 counts, smaller being better; a position leaving the problem's
// limits is clamped to them and that velocity component set to 0.
// Inputs (key: what the void* points at): "swarmSize" int, "maxIterations" int,
// "numberOfParticlesToInform" int (the neighbourhood's random draws per particle). No operator.
// Standard output gets the start-up state, then every iteration "Best: <value>", and "Recomputing"
// when the informants are drawn again.
// A run evaluates swarmSize x (1 + maxIterations) solutions (objectives only, no constraints).
// execute returns a copy of the best particle of the final swarm: its current position.
// A missing problem or input, or a negative swarm size, writes a line on standard error and ends
// the process; an empty swarm ends it with the neighbourhood's message when the start-up state
// shows particle 0's informants.
class StandardPSO2007 : public Algorithm {
public:
    explicit StandardPSO2007(Problem* problem);
    ~StandardPSO2007() override;

    // Returns a new set of one solution; the caller deletes it. Each run starts from a new swarm.
    SolutionSet* execute() override;

    double getW();
    double getC();

protected:
    // The run's work state lives from initParams to the end of execute; the operations below are
    // valid only in between.
    void initParams();
    // Deletes the swarm and the three arrays; execute has freed the rows and copies before.
    void deleteParams();
    void computeSpeed();
    void computeNewPositions();
    // Of particle i's informants, in list order, the local best with the smallest objective 0 (the
    // earliest of equals, so the particle itself wins ties). The localBest entry itself, not a copy.
    Solution* getNeighborBest(int i);

    // Owned, with its particles.
    SolutionSet* swarm = nullptr;
    int swarmSize = 0;
    int maxIterations = 0;
    int iteration = 0;
    int numberOfParticlesToInform = 0;
    // swarmSize owned copies: the best position each particle visited.
    Solution** localBest = nullptr;
    // swarmSize entries of localBest, not owned.
    Solution** neighborhoodBest = nullptr;
    // swarmSize rows of one velocity per variable; owned.
    double** speed = nullptr;
    // Owned; made anew each run.
    AdaptiveRandomNeighborhood* neighborhood = nullptr;
    // Objective 0, smaller first; owned, like the selector built on it.
    Comparator* comparator;
    Operator* bestSolutionSelector;
    // Inertia weight 1 / (2 ln 2) and acceleration bound 1/2 + ln 2.
    double W;
    double C;
};
