#pragma once

#include <Problem.h>
#include <Solution.h>
#include <Variable.h>

#include <functional>
#include <utility>
#include <vector>

namespace kovatest {
// A single-objective real problem with the same limits on every variable; objective 0 is f of the
// position. It records every evaluated position in order and counts constraint evaluations, so a
// test can follow a swarm's or a strategy's trajectory.
class TracingProblem : public Problem {
public:
    using Objective = std::function<double(const std::vector<double>&)>;

    TracingProblem(int numberOfVariables, double lower, double upper, Objective f)
        : Problem("Tracing", numberOfVariables, 1), f(std::move(f)) {
        for (int i = 0; i < numberOfVariables; ++i) {
            lowerLimit[i] = lower;
            upperLimit[i] = upper;
        }
    }
    void evaluate(Solution* solution) override {
        std::vector<double> x;
        for (int i = 0; i < solution->getNumberOfVariables(); ++i) {
            x.push_back(solution->getDecisionVariables()[i]->getValue());
        }
        solution->setObjective(0, f(x));
        positions.push_back(std::move(x));
    }
    void evaluateConstraints(Solution*) override { ++constraintEvaluations; }

    std::vector<std::vector<double>> positions;
    int constraintEvaluations = 0;

private:
    Objective f;
};

inline double firstVariable(const std::vector<double>& x) {
    return x[0];
}

inline double flat(const std::vector<double>&) {
    return 1.0;
}
}  // namespace kovatest
