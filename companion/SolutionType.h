#pragma once

class Problem;
class Variable;

// Makes the decision variables of a new solution of a problem.
class SolutionType {
public:
    SolutionType() = default;
    virtual ~SolutionType();
    // Returns a new array of problem->getNumberOfVariables() new variables; the solution that asked
    // owns the array and the variables.
    virtual Variable** createVariables(Problem* problem) = 0;

    SolutionType(const SolutionType&) = delete;
    SolutionType& operator=(const SolutionType&) = delete;
};
