/*
 * Holds the name-to-pointer parameter map that all operators share; the constructor moves its
 * by-value copy into the member.
 */
#include "optimisation/core/Operator.h"

#include <utility>

Operator::Operator() = default;

Operator::Operator(std::map<std::string, void*> parameters) : parameters(std::move(parameters)) {}

Operator::~Operator() = default;

void* Operator::getParameter(std::string name) {
    return parameters[name];
}

void Operator::setParameter(std::string name, void* value) {
    parameters[name] = value;
}
