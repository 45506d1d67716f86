#pragma once

#include <Settings.h>

#include <string>

class Algorithm;
class Operator;

// Builds a GDE3 with the framework's defaults: populationSize 100, maxIterations 250,
// DifferentialEvolutionCrossover (CR 0.5, F 0.5; K and the variant keep the operator's defaults,
// 0.5 and "rand/1/bin"), DifferentialEvolutionSelection.
// The algorithm's inputs point at this object's fields, so it must outlive the run, and changes to
// populationSize or maxIterations before the run reach the algorithm; the crossover copied CR and
// F when configure() built it.
// Repeating a run: seed the thread (PseudoRandom::setSeed) with the same value before each run;
// the algorithm and its operators keep nothing between runs, so this repeats a run also on the
// same configured algorithm.
// Ownership: the settings object owns what configure() builds and deletes it; the algorithm owns
// the problem. The settings object never deletes the problem itself, as it cannot see whether an
// algorithm of the caller's took it: built by name and never configured, it leaves the problem to
// the caller (Problem* p = s.problem; ... delete p; once s is gone).
class GDE3_Settings : public Settings {
public:
    // No problem and no defaults: set problem and the fields before configure().
    GDE3_Settings();
    // Creates the problem by name (ProblemFactory) and stores the defaults.
    explicit GDE3_Settings(std::string problemName);
    ~GDE3_Settings() override;

    // Builds the algorithm and its operators, prints "GDE3 algorithm initialized." and returns the
    // algorithm, which stays owned by this object. A later call returns the same algorithm and
    // builds nothing. Without a problem it writes "GDE3_Settings.configure: no problem to solve" on
    // standard error and ends the process.
    Algorithm* configure() override;

    double CR = 0.0;
    double F = 0.0;
    int populationSize = 0;
    int maxIterations = 0;
    Algorithm* algorithm = nullptr;
    Operator* crossoverOperator = nullptr;
    Operator* selectionOperator = nullptr;
};
