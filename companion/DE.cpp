/*
 * Runs differential evolution: a random, evaluated population, then generations in which each
 * member i gets three parents from selection, a trial from crossover, and a one-to-one contest on
 * objective 0. Each generation fills a new set and then frees the old one, so a member survives
 * only as a copy in the next set.
 */
#include <DE.h>

#include <ObjectiveComparator.h>
#include <Problem.h>
#include <Solution.h>
#include <SolutionSet.h>

#include "optimisation/core/Operator.h"

#include <cstdlib>
#include <iostream>

DE::DE(Problem* problem) : Algorithm(problem) {}

SolutionSet* DE::execute() {
    requireProblem("DE.execute");
    const int populationSize = requireIntInput("DE.execute", "populationSize");
    const int maxEvaluations = requireIntInput("DE.execute", "maxEvaluations");
    Operator* crossover = requireOperator("DE.execute", "crossover");
    Operator* selection = requireOperator("DE.execute", "selection");
    // The selection operator needs the current member plus three distinct others.
    if (populationSize < 4) {
        std::cerr << "DE.execute: populationSize (" << populationSize << ") must be at least 4" << std::endl;
        exit(-1);
    }
    // Ranks by objective 0; used both for each contest and for picking the final result.
    ObjectiveComparator comparator(0);
    SolutionSet* population = new SolutionSet(populationSize);
    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        population->add(solution);
    }
    // The initial population counts against the budget: populationSize 50 with maxEvaluations 60
    // still runs one whole generation, ending at 100 evaluations.
    int evaluations = populationSize;
    while (evaluations < maxEvaluations) {
        SolutionSet* next = new SolutionSet(populationSize);
        for (int i = 0; i < populationSize; ++i) {
            // The selection reads i through this pointer during the call, to leave the current
            // member out of the parents.
            void* selectionArguments[2] = {population, &i};
            Solution** parents = static_cast<Solution**>(selection->execute(selectionArguments));
            void* crossoverArguments[2] = {population->get(i), parents};
            Solution* trial = static_cast<Solution*>(crossover->execute(crossoverArguments));
            // Only the array is freed; the parents it points at are members of population.
            delete[] parents;
            problem->evaluate(trial);
            ++evaluations;
            // The <= lets a trial that ties with the member replace it.
            if (comparator.compare(trial, population->get(i)) <= 0) {
                next->add(trial);
            } else {
                delete trial;
                // A copy is stored so next never shares a member with population, which is deleted
                // after this generation.
                next->add(new Solution(population->get(i)));
            }
        }
        delete population;
        population = next;
    }
    SolutionSet* result = new SolutionSet(1);
    // Copied because population is deleted on the next line.
    result->add(new Solution(population->best(&comparator)));
    delete population;
    return result;
}
