#pragma once

#include "optimisation/core/Operator.h"

#include <map>
#include <string>

// Base of the mutation operators: execute changes the Solution* it is given in place.
class Mutation : public Operator {
public:
    Mutation();
    Mutation(std::map<std::string, void*> parameters);
};
