/*
 * Builds a PSO for a named problem. The constructor creates the problem and stores a swarm size,
 * an iteration limit and polynomial-mutation settings. configure() creates the algorithm once,
 * points its swarmSize and maxIterations at this object's fields, and attaches one mutation
 * operator that newPolynomialMutation builds from the stored probability and index. The destructor
 * deletes the algorithm and the operator.
 */
#include "optimisation/experiments/PSO_Settings.h"

#include "optimisation/algorithms/PSO.h"
#include "optimisation/core/Operator.h"
#include "optimisation/experiments/SettingsOperators.h"

#include <Problem.h>
#include <ProblemFactory.h>

#include <cstdlib>
#include <iostream>
#include <utility>

PSO_Settings::PSO_Settings() = default;

PSO_Settings::PSO_Settings(std::string problemName) {
    this->problemName = std::move(problemName);
    problem = ProblemFactory::getProblem(this->problemName.data());
    swarmSize = 50;
    maxIterations = 5000;
    mutationDistributionIndex = 20.0;
    // With 10 variables this gives 0.1.
    mutationProbability = 1.0 / problem->getNumberOfVariables();
}

PSO_Settings::~PSO_Settings() {
    // The algorithm deletes the problem; a problem no algorithm of ours took is the caller's.
    delete algorithm;
    delete mutationOperator;
}

Algorithm* PSO_Settings::configure() {
    if (algorithm != nullptr) {
        return algorithm;
    }
    if (problem == nullptr) {
        std::cerr << "PSO_Settings.configure: no problem to solve" << std::endl;
        exit(-1);
    }
    algorithm = new PSO(problem);
    algorithm->setInputParameter("swarmSize", &swarmSize);
    algorithm->setInputParameter("maxIterations", &maxIterations);

    mutationOperator = newPolynomialMutation(mutationProbability, mutationDistributionIndex);

    algorithm->addOperator("mutation", mutationOperator);
    std::cout << "PSO algorithm initialized." << std::endl;
    return algorithm;
}
