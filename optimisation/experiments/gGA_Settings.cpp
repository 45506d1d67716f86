/*
 * Configures a gGA for one problem. The named constructor gets the problem from ProblemFactory and
 * fills the fields. configure() builds the algorithm once: it passes populationSize and
 * maxEvaluations by address, and it builds the operators from copies of the other four fields. It
 * keeps every pointer so that the destructor can free them.
 */
#include "optimisation/experiments/gGA_Settings.h"

#include "optimisation/core/Operator.h"
#include "optimisation/experiments/SettingsOperators.h"

#include <BinaryTournament2.h>
#include <Problem.h>
#include <ProblemFactory.h>
#include <gGA.h>

#include <cstdlib>
#include <iostream>
#include <utility>

gGA_Settings::gGA_Settings() = default;

gGA_Settings::gGA_Settings(std::string problemName) {
    this->problemName = std::move(problemName);
    problem = ProblemFactory::getProblem(this->problemName.data());
    populationSize = 100;
    maxEvaluations = 25000;
    // This is one over the number of variables, so 30 variables give about 0.033, and zero
    // variables divide 1.0 by 0 and give infinity.
    mutationProbability = 1.0 / problem->getNumberOfVariables();
    crossoverProbability = 0.9;
    mutationDistributionIndex = 20.0;
    crossoverDistributionIndex = 20.0;
}

gGA_Settings::~gGA_Settings() {
    // The algorithm deletes the problem; a problem no algorithm of ours took is the caller's.
    delete algorithm;
    delete crossoverOperator;
    delete mutationOperator;
    delete selectionOperator;
}

Algorithm* gGA_Settings::configure() {
    // A repeat call returns here, so the member pointers never lose a first algorithm or its
    // operators to a second build.
    if (algorithm != nullptr) {
        return algorithm;
    }
    if (problem == nullptr) {
        std::cerr << "gGA_Settings.configure: no problem to solve" << std::endl;
        exit(-1);
    }
    algorithm = new gGA(problem);
    algorithm->setInputParameter("populationSize", &populationSize);
    algorithm->setInputParameter("maxEvaluations", &maxEvaluations);

    crossoverOperator = newSBXCrossover(crossoverProbability, crossoverDistributionIndex);
    mutationOperator = newPolynomialMutation(mutationProbability, mutationDistributionIndex);
    selectionOperator = new BinaryTournament2({});

    algorithm->addOperator("crossover", crossoverOperator);
    algorithm->addOperator("mutation", mutationOperator);
    algorithm->addOperator("selection", selectionOperator);
    std::cout << "gGA algorithm initialized." << std::endl;
    return algorithm;
}
