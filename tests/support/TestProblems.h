#pragma once

#include <Problem.h>
#include <Solution.h>
#include <Variable.h>

#include <string>
#include <vector>

namespace kovatest {
// A real problem whose objectives are its first variables, unchanged: objective i = x_i. Handy for
// setting up fronts through the variables, and it counts evaluate and evaluateConstraints calls.
class IdentityProblem : public Problem {
public:
    IdentityProblem(int numberOfVariables, int numberOfObjectives, double lower = 0.0, double upper = 1.0)
        : Problem("Identity", numberOfVariables, numberOfObjectives) {
        for (int i = 0; i < numberOfVariables; ++i) {
            lowerLimit[i] = lower;
            upperLimit[i] = upper;
        }
    }
    void evaluate(Solution* solution) override {
        ++evaluations;
        for (int i = 0; i < numberOfObjectives; ++i) {
            solution->setObjective(i, solution->getDecisionVariables()[i]->getValue());
        }
    }
    void evaluateConstraints(Solution*) override { ++constraintEvaluations; }
    void setLimits(int i, double lower, double upper) {
        lowerLimit[i] = lower;
        upperLimit[i] = upper;
    }

    int evaluations = 0;
    int constraintEvaluations = 0;
};

// A solution with the given objective values and no variables.
inline Solution* point(const std::vector<double>& objectives) {
    Solution* solution = new Solution(static_cast<int>(objectives.size()));
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        solution->setObjective(static_cast<int>(i), objectives[i]);
    }
    return solution;
}
}  // namespace kovatest
