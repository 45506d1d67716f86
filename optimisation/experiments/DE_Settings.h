#pragma once

#include <Settings.h>

#include <string>

class Algorithm;
class Operator;

// Builds a DE with the framework's defaults: populationSize 100, maxEvaluations 25000,
// DifferentialEvolutionCrossover (CR 0.5, F 0.5, variant "rand/1/bin"),
// DifferentialEvolutionSelection.
// The algorithm's inputs point at this object's fields, so it must outlive the run, and changes to
// populationSize or maxEvaluations before the run reach the algorithm; the crossover copied CR, F
// and the variant when configure() built it.
// Repeating a run: seed the thread (PseudoRandom::setSeed) with the same value before each run;
// the algorithm and its operators keep nothing between runs, so this repeats a run also on the
// same configured algorithm.
// Ownership: the settings object owns what configure() builds and deletes it; the algorithm owns
// the problem. The settings object never deletes the problem itself, as it cannot see whether an
// algorithm of the caller's took it: built by name and never configured, it leaves the problem to
// the caller (Problem* p = s.problem; ... delete p; once s is gone).
class DE_Settings : public Settings {
public:
    // No problem and no defaults (an empty variant): set problem and the fields before configure().
    DE_Settings();
    // Creates the problem by name (ProblemFactory) and stores the defaults.
    explicit DE_Settings(std::string problemName);
    ~DE_Settings() override;

    // Builds the algorithm and its operators, prints "DE algorithm initialized." and returns the
    // algorithm, which stays owned by this object. A later call returns the same algorithm and
    // builds nothing. Without a problem it writes "DE_Settings.configure: no problem to solve" on
    // standard error and ends the process.
    Algorithm* configure() override;

    int populationSize = 0;
    int maxEvaluations = 0;
    double CR = 0.0;
    double F = 0.0;
    std::string deVariant;
    Algorithm* algorithm = nullptr;
    Operator* crossoverOperator = nullptr;
    Operator* selectionOperator = nullptr;
};
