/*
 * Builds an NSGA-II for a named problem. The constructor creates the problem and stores defaults.
 * configure() creates the algorithm once, points its population size and evaluation limit at this
 * object's fields, and attaches SBX crossover, polynomial mutation and binary tournament
 * selection, built from copies of the stored probabilities and distribution indices. The
 * destructor deletes the algorithm and the three operators, or deletes the problem itself when no
 * algorithm was built.
 */
#include "optimisation/experiments/NSGAII_Settings.h"

#include "optimisation/algorithms/NSGAII.h"
#include "optimisation/core/Operator.h"

#include <BinaryTournament2.h>
#include <PolynomialMutation.h>
#include <Problem.h>
#include <ProblemFactory.h>
#include <SBXCrossover.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>

NSGAII_Settings::NSGAII_Settings() = default;

NSGAII_Settings::NSGAII_Settings(std::string problemName) : Settings(std::move(problemName)) {
    problem = ProblemFactory::getProblem(this->problemName);
    populationSize = 100;
    maxEvaluations = 25000;
    // One over the variable count: with 30 variables each variable mutates with probability 1/30,
    // about 0.033, so about one variable per solution on average.
    mutationProbability = 1.0 / problem->getNumberOfVariables();
    crossoverProbability = 0.9;
    mutationDistributionIndex = 20.0;
    crossoverDistributionIndex = 20.0;
}

NSGAII_Settings::~NSGAII_Settings() {
    // With an algorithm, the problem goes with it. Without one, nothing else here holds the
    // problem, so it is deleted directly.
    if (algorithm != nullptr) {
        delete algorithm;
    } else {
        delete problem;
    }
    delete crossoverOperator;
    delete mutationOperator;
    delete selectionOperator;
}

Algorithm* NSGAII_Settings::configure() {
    if (algorithm != nullptr) {
        return algorithm;
    }
    if (problem == nullptr) {
        std::cerr << "NSGAII_Settings.configure: no problem to solve" << std::endl;
        exit(-1);
    }
    algorithm = new NSGAII(problem);
    algorithm->setInputParameter("populationSize", &populationSize);
    algorithm->setInputParameter("maxEvaluations", &maxEvaluations);

    // The operators copy these values when built.
    double probability = crossoverProbability;
    double distributionIndex = crossoverDistributionIndex;
    std::map<std::string, void*> parameters;
    parameters["probability"] = &probability;
    parameters["distributionIndex"] = &distributionIndex;
    crossoverOperator = new SBXCrossover(parameters);

    // The two locals are reused because the crossover already copied them, so writing the mutation
    // values into them leaves the crossover unchanged.
    parameters.clear();
    probability = mutationProbability;
    distributionIndex = mutationDistributionIndex;
    parameters["probability"] = &probability;
    parameters["distributionIndex"] = &distributionIndex;
    mutationOperator = new PolynomialMutation(parameters);

    // The map is emptied so the tournament gets no probability or distribution index.
    parameters.clear();
    selectionOperator = new BinaryTournament2(parameters);

    algorithm->addOperator("crossover", crossoverOperator);
    algorithm->addOperator("mutation", mutationOperator);
    algorithm->addOperator("selection", selectionOperator);
    std::cout << "NGSAII algorithm initialized." << std::endl;
    return algorithm;
}
