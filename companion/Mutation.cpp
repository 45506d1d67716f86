/*
 * Both constructors only forward to Operator; the parameter map is moved.
 */
#include <Mutation.h>

#include <utility>

Mutation::Mutation() = default;

Mutation::Mutation(std::map<std::string, void*> parameters) : Operator(std::move(parameters)) {}
