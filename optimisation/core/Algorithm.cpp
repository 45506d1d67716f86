/*
 * Keeps an algorithm's configuration in three string-keyed maps and a problem pointer. It also
 * offers require lookups that turn a missing entry into one error line and a process exit. Those
 * lookups go through the plain getters, so a missing key is inserted with null.
 */
#include "optimisation/core/Algorithm.h"

#include <Problem.h>

#include <cstdlib>
#include <iostream>

Algorithm::Algorithm(Problem* problem) : problem(problem) {}

Algorithm::~Algorithm() {
    // Because the problem is deleted here, one problem must never be handed to two algorithms.
    delete problem;
}

Problem* Algorithm::getProblem() {
    return problem;
}

void Algorithm::addOperator(std::string name, Operator* op) {
    operators[name] = op;
}

Operator* Algorithm::getOperator(std::string name) {
    // std::map::operator[] inserts a null entry for an unknown key.
    return operators[name];
}

void Algorithm::setInputParameter(std::string name, void* value) {
    inputParameters[name] = value;
}

void* Algorithm::getInputParameter(std::string name) {
    return inputParameters[name];
}

void Algorithm::setOutputParameter(std::string name, void* value) {
    outputParameters[name] = value;
}

void* Algorithm::getOutputParameter(std::string name) {
    return outputParameters[name];
}

void Algorithm::requireProblem(const std::string& where) {
    if (problem == nullptr) {
        std::cerr << where << ": no problem to solve" << std::endl;
        exit(-1);
    }
}

int Algorithm::requireIntInput(const std::string& where, const std::string& key) {
    void* value = getInputParameter(key);
    if (value == nullptr) {
        std::cerr << where << ": input parameter \"" << key << "\" is not set" << std::endl;
        exit(-1);
    }
    // The stored pointer must really point at an int; nothing checks the type.
    return *static_cast<int*>(value);
}

double Algorithm::requireDoubleInput(const std::string& where, const std::string& key) {
    void* value = getInputParameter(key);
    if (value == nullptr) {
        std::cerr << where << ": input parameter \"" << key << "\" is not set" << std::endl;
        exit(-1);
    }
    // The same rule applies: the value must point at a double.
    return *static_cast<double*>(value);
}

Operator* Algorithm::requireOperator(const std::string& where, const std::string& key) {
    Operator* op = getOperator(key);
    // Null covers both a key never set and one explicitly set to null.
    if (op == nullptr) {
        std::cerr << where << ": operator \"" << key << "\" is not set" << std::endl;
        exit(-1);
    }
    return op;
}
