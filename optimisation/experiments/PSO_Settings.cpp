#include "optimisation/experiments/PSO_Settings.h"

#include "optimisation/algorithms/PSO.h"
#include "optimisation/core/Operator.h"

#include <PolynomialMutation.h>
#include <Problem.h>
#include <ProblemFactory.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>

PSO_Settings::PSO_Settings() = default;

PSO_Settings::PSO_Settings(std::string problemName) : Settings(std::move(problemName)) {
    problem = ProblemFactory::getProblem(this->problemName);
    swarmSize = 50;
    maxIterations = 5000;
    mutationDistributionIndex = 20.0;
    mutationProbability = 1.0 / problem->getNumberOfVariables();
}

PSO_Settings::~PSO_Settings() {
    if (algorithm != nullptr) {
        delete algorithm;
    } else {
        delete problem;
    }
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

    // The operator copies these values when built.
    double probability = mutationProbability;
    double distributionIndex = mutationDistributionIndex;
    std::map<std::string, void*> parameters;
    parameters["probability"] = &probability;
    parameters["distributionIndex"] = &distributionIndex;
    mutationOperator = new PolynomialMutation(parameters);

    algorithm->addOperator("mutation", mutationOperator);
    std::cout << "PSO algorithm initialized." << std::endl;
    return algorithm;
}
