/*
 * Turns a problem name and stored defaults into a configured GDE3. The constructor creates the
 * problem and fills the fields. configure() builds the algorithm once, points its population size
 * and iteration limit at this object's fields, and attaches a crossover built from copies of CR
 * and F plus a selection operator. The destructor deletes the algorithm and both operators.
 */
#include "optimisation/experiments/GDE3_Settings.h"

#include "optimisation/algorithms/GDE3.h"
#include "optimisation/core/Operator.h"
#include "optimisation/operators/DifferentialEvolutionCrossover.h"

#include <DifferentialEvolutionSelection.h>
#include <Problem.h>
#include <ProblemFactory.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>

GDE3_Settings::GDE3_Settings() = default;

GDE3_Settings::GDE3_Settings(std::string problemName) {
    this->problemName = std::move(problemName);
    problem = ProblemFactory::getProblem(this->problemName.data());
    CR = 0.5;
    F = 0.5;
    populationSize = 100;
    maxIterations = 250;
}

GDE3_Settings::~GDE3_Settings() {
    // The algorithm deletes the problem; a problem no algorithm of ours took is the caller's.
    delete algorithm;
    delete crossoverOperator;
    delete selectionOperator;
}

Algorithm* GDE3_Settings::configure() {
    // This guard keeps a second call from building another algorithm and operator pair, which
    // would overwrite the pointers the destructor deletes.
    if (algorithm != nullptr) {
        return algorithm;
    }
    if (problem == nullptr) {
        std::cerr << "GDE3_Settings.configure: no problem to solve" << std::endl;
        exit(-1);
    }
    algorithm = new GDE3(problem);
    algorithm->setInputParameter("populationSize", &populationSize);
    algorithm->setInputParameter("maxIterations", &maxIterations);

    // The operators copy these values when built.
    double crossoverRate = CR;
    double scaleFactor = F;
    std::map<std::string, void*> parameters;
    parameters["CR"] = &crossoverRate;
    parameters["F"] = &scaleFactor;
    crossoverOperator = new DifferentialEvolutionCrossover(parameters);

    // The map is emptied so that the selection operator is built with no parameters, not with the
    // crossover's CR and F.
    parameters.clear();
    selectionOperator = new DifferentialEvolutionSelection(parameters);

    algorithm->addOperator("crossover", crossoverOperator);
    algorithm->addOperator("selection", selectionOperator);
    std::cout << "GDE3 algorithm initialized." << std::endl;
    return algorithm;
}
