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
// Ownership: the settings object owns what configure() builds and deletes it; the algorithm owns
// the problem. Until configure() hands it over, the problem is the settings object's, and is
// deleted with it.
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
