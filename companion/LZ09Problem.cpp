/*
 * Wraps an LZ09 evaluator as a Problem: evaluate copies the variable values into a vector, lets
 * lz09 fill the objectives and writes them back.
 */
#include <LZ09Problem.h>

#include <Solution.h>
#include <Variable.h>

#include <utility>
#include <vector>

// LZ09 takes the types in the order alpha, beta, Pareto set, the reverse of this constructor's;
// lower limits stay 0 from Problem.
LZ09Problem::LZ09Problem(std::string name, int numberOfVariables, int numberOfObjectives, int psType, int betaType,
    int alphaType)
    : Problem(std::move(name), numberOfVariables, numberOfObjectives),
      lz09(numberOfVariables, numberOfObjectives, alphaType, betaType, psType) {
    for (int i = 0; i < this->numberOfVariables; ++i) {
        upperLimit[i] = 1.0;
    }
}

void LZ09Problem::evaluate(Solution* solution) {
    Variable** variables = solution->getDecisionVariables();
    std::vector<double> x(numberOfVariables);
    for (int i = 0; i < numberOfVariables; ++i) {
        x[i] = variables[i]->getValue();
    }
    std::vector<double> y(numberOfObjectives, 0.0);
    lz09.objective(&x, &y);
    for (int i = 0; i < numberOfObjectives; ++i) {
        solution->setObjective(i, y[i]);
    }
}
