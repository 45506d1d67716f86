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
    // Takes the random draws that createVariables(problem) takes, in the same order, and makes
    // nothing: for a caller that overwrites a new solution's variables at once and needs only its
    // place in the random sequence. This default makes the variables and deletes them.
    virtual void skipVariables(Problem* problem);

    SolutionType(const SolutionType&) = delete;
    SolutionType& operator=(const SolutionType&) = delete;
};
