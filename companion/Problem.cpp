/*
 * Holds a problem's counts, per-variable limits and lengths and its owned solution type; the
 * per-variable accessors check the index and end the process on a bad one.
 */
#include <Problem.h>

#include <RealSolutionType.h>

#include <cstdlib>
#include <iostream>
#include <utility>

// Negative counts become 0, and the vectors are sized from the clamped member, which is declared
// and so initialised before them; every problem starts with a RealSolutionType.
Problem::Problem(std::string name, int numberOfVariables, int numberOfObjectives, int numberOfConstraints)
    : problemName(std::move(name)),
      numberOfVariables(numberOfVariables > 0 ? numberOfVariables : 0),
      numberOfObjectives(numberOfObjectives > 0 ? numberOfObjectives : 0),
      numberOfConstraints(numberOfConstraints > 0 ? numberOfConstraints : 0),
      lowerLimit(this->numberOfVariables, 0.0),
      upperLimit(this->numberOfVariables, 0.0),
      length(this->numberOfVariables, 0),
      solutionType(new RealSolutionType()) {}

Problem::~Problem() = default;

// Does nothing to the solution.
void Problem::evaluateConstraints(Solution*) {}

std::string Problem::getName() {
    return problemName;
}

int Problem::getNumberOfVariables() {
    return numberOfVariables;
}

int Problem::getNumberOfObjectives() {
    return numberOfObjectives;
}

int Problem::getNumberOfConstraints() {
    return numberOfConstraints;
}

double Problem::getLowerLimit(int i) {
    checkIndex("getLowerLimit", i);
    return lowerLimit[i];
}

double Problem::getUpperLimit(int i) {
    checkIndex("getUpperLimit", i);
    return upperLimit[i];
}

int Problem::getLength(int i) {
    checkIndex("getLength", i);
    return length[i];
}

SolutionType* Problem::getSolutionType() {
    return solutionType.get();
}

// Valid indices run from 0 to numberOfVariables minus 1, so with no variables every index ends the
// process.
void Problem::checkIndex(const char* operation, int i) {
    if (i < 0 || i >= numberOfVariables) {
        std::cerr << "Problem." << operation << ": index value (" << i << ") invalid" << std::endl;
        exit(-1);
    }
}
