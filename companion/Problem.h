#pragma once

#include <SolutionType.h>

#include <memory>
#include <string>
#include <vector>

class Solution;

// Base of the optimisation problems. Objectives are minimised.
// A problem owns its solution type. Not copyable. Solutions do not point back at their problem, so
// they outlive it (an algorithm's result survives the algorithm and its problem).
class Problem {
public:
    virtual ~Problem();
    // Sets the solution's objectives from its decision variables.
    virtual void evaluate(Solution* solution) = 0;
    // Sets the solution's overall constraint violation (0 when feasible, otherwise the positive
    // total amount of violation) and its number of violated constraints. The default, for problems
    // without constraints, leaves both at 0.
    virtual void evaluateConstraints(Solution* solution);

    std::string getName();
    int getNumberOfVariables();
    int getNumberOfObjectives();
    int getNumberOfConstraints();
    // An index outside [0, variables) writes "Problem.getLowerLimit: index value (<i>) invalid"
    // (or getUpperLimit, getLength) on standard error and ends the process.
    double getLowerLimit(int i);
    double getUpperLimit(int i);
    // Number of bits of variable i for binary problems; 0 for real ones.
    int getLength(int i);
    SolutionType* getSolutionType();

    Problem(const Problem&) = delete;
    Problem& operator=(const Problem&) = delete;

protected:
    // A new solution of a real problem reads the limits directly.
    friend class Solution;

    // Real variables with all limits 0 and lengths 0; the subclass sets its limits (and, for
    // binary problems, its lengths and a BinarySolutionType).
    Problem(std::string name, int numberOfVariables, int numberOfObjectives, int numberOfConstraints = 0);

    std::string problemName;
    int numberOfVariables;
    int numberOfObjectives;
    int numberOfConstraints;
    std::vector<double> lowerLimit;
    std::vector<double> upperLimit;
    std::vector<int> length;
    std::unique_ptr<SolutionType> solutionType;

private:
    void checkIndex(const char* operation, int i);
};
