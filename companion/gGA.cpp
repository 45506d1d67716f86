/*
 * Evaluates a starting population, then replaces it whole each generation with two elite copies
 * plus mutated children of selected parents, until the evaluation count reaches the budget.
 */
#include <gGA.h>

#include <ObjectiveComparator.h>
#include <Problem.h>
#include <Solution.h>
#include <SolutionSet.h>

#include "optimisation/core/Operator.h"

#include <cstdlib>
#include <iostream>

gGA::gGA(Problem* problem) : Algorithm(problem) {}

SolutionSet* gGA::execute() {
    requireProblem("gGA.execute");
    const int populationSize = requireIntInput("gGA.execute", "populationSize");
    const int maxEvaluations = requireIntInput("gGA.execute", "maxEvaluations");
    Operator* mutation = requireOperator("gGA.execute", "mutation");
    Operator* crossover = requireOperator("gGA.execute", "crossover");
    Operator* selection = requireOperator("gGA.execute", "selection");
    // The two elite copies read get(0) and get(1), so fewer than two members cannot work.
    if (populationSize < 2) {
        std::cerr << "gGA.execute: populationSize (" << populationSize << ") must be at least 2" << std::endl;
        exit(-1);
    }
    // Compares objective 0, so after sorting get(0) and get(1) are the two best.
    ObjectiveComparator comparator(0);
    SolutionSet* population = new SolutionSet(populationSize);
    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        population->add(solution);
    }
    // The starting population counts against the budget: with populationSize 100 and
    // maxEvaluations 150, one generation adds 98 children and the loop ends at 198.
    int evaluations = populationSize;
    while (evaluations < maxEvaluations) {
        population->sort(&comparator);
        SolutionSet* next = new SolutionSet(populationSize);
        next->add(new Solution(population->get(0)));
        next->add(new Solution(population->get(1)));
        while (next->size() < populationSize) {
            Solution* parents[2];
            parents[0] = static_cast<Solution*>(selection->execute(population));
            parents[1] = static_cast<Solution*>(selection->execute(population));
            // Crossover returns a new array of two children; each child is moved into next or
            // deleted, and the array is freed.
            Solution** children = static_cast<Solution**>(crossover->execute(parents));
            for (int c = 0; c < 2; ++c) {
                if (next->size() < populationSize) {
                    mutation->execute(children[c]);
                    problem->evaluate(children[c]);
                    ++evaluations;
                    next->add(children[c]);
                } else {
                    delete children[c];
                }
            }
            delete[] children;
        }
        delete population;
        population = next;
    }
    SolutionSet* result = new SolutionSet(1);
    // The best member is copied because its population is deleted next.
    result->add(new Solution(population->best(&comparator)));
    delete population;
    return result;
}
