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
// Ownership: the settings object owns what configure() builds and deletes it; the algorithm owns
// the problem. Until configure() hands it over, the problem is the settings object's, and is
// deleted with it.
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
