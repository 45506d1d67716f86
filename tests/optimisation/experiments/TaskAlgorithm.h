#pragma once

#include "optimisation/core/Algorithm.h"

#include <Solution.h>
#include <SolutionSet.h>
#include <Variable.h>

#include "tests/support/TestProblems.h"

namespace kovatest {
// The front of a task: pointsPerRun points, point k having the objectives (label, k) and the
// variables (label + 0.5, k), so every line of a result file tells which task wrote it.
class TaskAlgorithm : public Algorithm {
public:
    TaskAlgorithm(int label, int pointsPerRun)
        : Algorithm(new IdentityProblem(2, 2, 0.0, 1e6)), label(label), pointsPerRun(pointsPerRun) {}
    SolutionSet* execute() override {
        SolutionSet* front = new SolutionSet(pointsPerRun);
        for (int k = 0; k < pointsPerRun; ++k) {
            Solution* solution = new Solution(problem);
            solution->getDecisionVariables()[0]->setValue(label + 0.5);
            solution->getDecisionVariables()[1]->setValue(k);
            solution->setObjective(0, label);
            solution->setObjective(1, k);
            front->add(solution);
        }
        return front;
    }

private:
    int label;
    int pointsPerRun;
};
}  // namespace kovatest
