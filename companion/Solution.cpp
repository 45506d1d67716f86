#include <Solution.h>

#include <Problem.h>
#include <Real.h>
#include <SolutionType.h>
#include <Variable.h>

#include <cstdlib>
#include <iostream>
#include <new>
#include <typeinfo>

Solution::Solution(Problem* problem) {
    if (problem == nullptr) {
        std::cerr << "Solution: no problem to create the variables from" << std::endl;
        exit(-1);
    }
    objectives.assign(problem->getNumberOfObjectives(), 0.0);
    numberOfVariables = problem->getNumberOfVariables();
    variables = problem->getSolutionType()->createVariables(problem);
    isAllReal = true;
    for (int i = 0; i < numberOfVariables; ++i) {
        if (typeid(*variables[i]) != typeid(Real)) {
            isAllReal = false;
        }
    }
}

Solution::Solution(Solution* other)
    : objectives(other->objectives),
      numberOfVariables(other->numberOfVariables),
      isAllReal(other->isAllReal),
      crowdingDistance(other->crowdingDistance),
      rank(other->rank),
      overallConstraintViolation(other->overallConstraintViolation),
      numberOfViolatedConstraints(other->numberOfViolatedConstraints) {
    if (other->variables == nullptr) {
        return;
    }
    if (!isAllReal) {
        variables = new Variable*[numberOfVariables];
        for (int i = 0; i < numberOfVariables; ++i) {
            variables[i] = other->variables[i]->deepCopy();
        }
        return;
    }
    static_assert(sizeof(Variable*) % alignof(Real) == 0, "the Reals follow the pointer array");
    block = ::operator new(numberOfVariables * (sizeof(Variable*) + sizeof(Real)));
    variables = static_cast<Variable**>(block);
    realBlock = reinterpret_cast<Real*>(variables + numberOfVariables);
    for (int i = 0; i < numberOfVariables; ++i) {
        // Known to be plain Reals (checked when the first solution was made): a plain inline copy.
        variables[i] = new (realBlock + i) Real(*static_cast<Real*>(other->variables[i]), Real::copyTag);
    }
}

Solution::Solution(int numberOfObjectives) : objectives(numberOfObjectives > 0 ? numberOfObjectives : 0, 0.0) {}

Solution::~Solution() {
    if (block != nullptr) {
        for (int i = 0; i < numberOfVariables; ++i) {
            realBlock[i].Real::~Real();  // qualified: a direct call, not a virtual one
        }
        ::operator delete(block);
        return;
    }
    if (variables != nullptr) {
        for (int i = 0; i < numberOfVariables; ++i) {
            delete variables[i];
        }
    }
    delete[] variables;
}

double Solution::getObjective(int i) const {
    checkObjective("getObjective", i);
    return objectives[i];
}

void Solution::setObjective(int i, double value) {
    checkObjective("setObjective", i);
    objectives[i] = value;
}

Variable** Solution::getDecisionVariables() {
    return variables;
}

void Solution::setOverallConstraintViolation(double violation) {
    overallConstraintViolation = violation;
}

int Solution::getNumberOfViolatedConstraints() const {
    return numberOfViolatedConstraints;
}

void Solution::setNumberOfViolatedConstraints(int count) {
    numberOfViolatedConstraints = count;
}

void Solution::checkObjective(const char* operation, int i) const {
    if (i < 0 || i >= static_cast<int>(objectives.size())) {
        std::cerr << "Solution." << operation << ": index value (" << i << ") invalid" << std::endl;
        exit(-1);
    }
}
