/*
 * Sets up a DE run once. The named constructor fetches the problem and stores the defaults.
 * configure then points the algorithm at this object's fields and creates the crossover and the
 * selection, which the destructor frees.
 */
#include "optimisation/experiments/DE_Settings.h"

#include "optimisation/core/Operator.h"
#include "optimisation/operators/DifferentialEvolutionCrossover.h"

#include <DE.h>
#include <DifferentialEvolutionSelection.h>
#include <Problem.h>
#include <ProblemFactory.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>

DE_Settings::DE_Settings() = default;

DE_Settings::DE_Settings(std::string problemName) {
    this->problemName = std::move(problemName);
    // The factory receives the stored name as a character pointer.
    problem = ProblemFactory::getProblem(this->problemName.data());
    populationSize = 100;
    maxEvaluations = 25000;
    CR = 0.5;
    F = 0.5;
    deVariant = "rand/1/bin";
}

DE_Settings::~DE_Settings() {
    // The algorithm deletes the problem; a problem no algorithm of ours took is the caller's.
    delete algorithm;
    // The operators are deleted here because the algorithm deleted above does not own them.
    delete crossoverOperator;
    delete selectionOperator;
}

Algorithm* DE_Settings::configure() {
    // A second call builds nothing, so the operators are never built twice or leaked.
    if (algorithm != nullptr) {
        return algorithm;
    }
    if (problem == nullptr) {
        std::cerr << "DE_Settings.configure: no problem to solve" << std::endl;
        exit(-1);
    }
    algorithm = new DE(problem);
    // These are pointers into this object, so values changed before the run still reach DE.
    algorithm->setInputParameter("populationSize", &populationSize);
    algorithm->setInputParameter("maxEvaluations", &maxEvaluations);

    // The operators copy these values when built.
    double crossoverRate = CR;
    double scaleFactor = F;
    std::string variant = deVariant;
    std::map<std::string, void*> parameters;
    parameters["CR"] = &crossoverRate;
    parameters["F"] = &scaleFactor;
    parameters["DE_VARIANT"] = &variant;
    crossoverOperator = new DifferentialEvolutionCrossover(parameters);

    // The selection is built with an empty parameter map.
    parameters.clear();
    selectionOperator = new DifferentialEvolutionSelection(parameters);

    algorithm->addOperator("crossover", crossoverOperator);
    algorithm->addOperator("selection", selectionOperator);
    std::cout << "DE algorithm initialized." << std::endl;
    return algorithm;
}
