#pragma once

#include <Settings.h>

#include <string>

class Algorithm;
class Operator;

// Builds a PSO with the framework's defaults: swarmSize 50, maxIterations 5000,
// PolynomialMutation (probability 1/n for n variables, distributionIndex 20).
// The algorithm's inputs point at this object's fields, so it must outlive the run, and changes to
// swarmSize or maxIterations before the run reach the algorithm; the mutation copied its
// probability and index when configure() built it.
// Repeating a run: seed the thread (PseudoRandom::setSeed) with the same value before each run;
// the algorithm and its operators keep nothing between runs, so this repeats a run also on the
// same configured algorithm.
// Ownership: the settings object owns what configure() builds and deletes it; the algorithm owns
// the problem. The settings object never deletes the problem itself, as it cannot see whether an
// algorithm of the caller's took it: built by name and never configured, it leaves the problem to
// the caller (Problem* p = s.problem; ... delete p; once s is gone).
class PSO_Settings : public Settings {
public:
    // No problem and no defaults: set problem and the fields before configure().
    PSO_Settings();
    // Creates the problem by name (ProblemFactory) and stores the defaults.
    explicit PSO_Settings(std::string problemName);
    ~PSO_Settings() override;

    // Builds the algorithm and its operator, prints "PSO algorithm initialized." and returns the
    // algorithm, which stays owned by this object. A later call returns the same algorithm and
    // builds nothing. Without a problem it writes "PSO_Settings.configure: no problem to solve" on
    // standard error and ends the process.
    Algorithm* configure() override;

    int swarmSize = 0;
    int maxIterations = 0;
    double mutationDistributionIndex = 0.0;
    double mutationProbability = 0.0;
    Algorithm* algorithm = nullptr;
    Operator* mutationOperator = nullptr;
};
