/*
 * Configures an ssGA for one problem in the same way as the gGA settings, but with
 * BinaryTournament selection. Constructing by name fetches the problem and sets the defaults.
 * configure() builds the algorithm only once: it gives it the population size and evaluation
 * budget by address and builds the operators from the current probability and index fields. The
 * destructor frees what configure() built.
 */
#include "optimisation/experiments/ssGA_Settings.h"

#include "optimisation/algorithms/ssGA.h"
#include "optimisation/core/Operator.h"
#include "optimisation/experiments/SettingsOperators.h"

#include <BinaryTournament.h>
#include <Problem.h>
#include <ProblemFactory.h>

#include <cstdlib>
#include <iostream>
#include <utility>

ssGA_Settings::ssGA_Settings() = default;

ssGA_Settings::ssGA_Settings(std::string problemName) {
    this->problemName = std::move(problemName);
    problem = ProblemFactory::getProblem(this->problemName.data());
    populationSize = 100;
    maxEvaluations = 25000;
    // With 10 variables this gives 0.1; of the defaults set here, only this one depends on the
    // problem.
    mutationProbability = 1.0 / problem->getNumberOfVariables();
    crossoverProbability = 0.9;
    mutationDistributionIndex = 20.0;
    crossoverDistributionIndex = 20.0;
}

ssGA_Settings::~ssGA_Settings() {
    // The algorithm deletes the problem; a problem no algorithm of ours took is the caller's.
    delete algorithm;
    delete crossoverOperator;
    delete mutationOperator;
    delete selectionOperator;
}

Algorithm* ssGA_Settings::configure() {
    // A repeat call hands back the same algorithm instead of overwriting the pointers that the
    // destructor frees.
    if (algorithm != nullptr) {
        return algorithm;
    }
    if (problem == nullptr) {
        std::cerr << "ssGA_Settings.configure: no problem to solve" << std::endl;
        exit(-1);
    }
    algorithm = new ssGA(problem);
    algorithm->setInputParameter("populationSize", &populationSize);
    algorithm->setInputParameter("maxEvaluations", &maxEvaluations);

    crossoverOperator = newSBXCrossover(crossoverProbability, crossoverDistributionIndex);
    mutationOperator = newPolynomialMutation(mutationProbability, mutationDistributionIndex);
    selectionOperator = new BinaryTournament({});

    algorithm->addOperator("crossover", crossoverOperator);
    algorithm->addOperator("mutation", mutationOperator);
    algorithm->addOperator("selection", selectionOperator);
    std::cout << "ssGA algorithm initialized." << std::endl;
    return algorithm;
}
