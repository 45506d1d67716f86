/*
 * Constructors of the crossover base: both only set up the Operator part, with or without a
 * parameter map.
 */
#include <Crossover.h>

#include <utility>

Crossover::Crossover() = default;

Crossover::Crossover(std::map<std::string, void*> parameters) : Operator(std::move(parameters)) {}
