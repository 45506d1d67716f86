#pragma once

#include <Settings.h>

#include <string>

class Algorithm;
class Operator;

// Builds a gGA with the framework's defaults: populationSize 100, maxEvaluations 25000,
// SBXCrossover (probability 0.9, distributionIndex 20), PolynomialMutation (probability 1/n for n
// variables, distributionIndex 20), BinaryTournament2.
// The algorithm's inputs point at this object's fields, so it must outlive the run, and changes to
// populationSize or maxEvaluations before the run reach the algorithm; the operators copied their
// probabilities and indices when configure() built them.
// Repeating a run: seed the thread (PseudoRandom::setSeed) and run a newly built settings object.
// configure() hands back the same algorithm and operators every time, and its BinaryTournament2
// keeps its shuffled order between runs, so seeding again and rerunning that algorithm need not
// repeat the first run.
// Ownership: the settings object owns what configure() builds and deletes it; the algorithm owns
// the problem. The settings object never deletes the problem itself, as it cannot see whether an
// algorithm of the caller's took it: built by name and never configured, it leaves the problem to
// the caller (Problem* p = s.problem; ... delete p; once s is gone).
class gGA_Settings : public Settings {
public:
    // No problem and no defaults: set problem and the fields before configure().
    gGA_Settings();
    // Creates the problem by name (ProblemFactory) and stores the defaults.
    explicit gGA_Settings(std::string problemName);
    ~gGA_Settings() override;

    // Builds the algorithm and its operators, prints "gGA algorithm initialized." and returns the
    // algorithm, which stays owned by this object. A later call returns the same algorithm and
    // builds nothing. Without a problem it writes "gGA_Settings.configure: no problem to solve"
    // on standard error and ends the process.
    Algorithm* configure() override;

    int populationSize = 0;
    int maxEvaluations = 0;
    double mutationProbability = 0.0;
    double crossoverProbability = 0.0;
    double mutationDistributionIndex = 0.0;
    double crossoverDistributionIndex = 0.0;
    Algorithm* algorithm = nullptr;
    Operator* crossoverOperator = nullptr;
    Operator* mutationOperator = nullptr;
    Operator* selectionOperator = nullptr;
};
