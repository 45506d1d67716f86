#pragma once

#include "optimisation/core/Operator.h"

#include <map>
#include <string>

// Base of the crossover operators: execute takes an array of parent pointers and returns new
// children (each operator says how many and in what array).
class Crossover : public Operator {
public:
    Crossover();
    Crossover(std::map<std::string, void*> parameters);
};
