/*
 * Runs a single-objective steady-state GA. It fills a population of N random, evaluated solutions.
 * Each step then selects two parents, crosses them, mutates and evaluates the first child, and
 * lets that child replace the worst member when objective 0 ranks it better. One comparator drives
 * both the worst-member search and the final pick of the best, so both use the same ordering.
 */
#include "optimisation/algorithms/ssGA.h"

#include "optimisation/core/Operator.h"

#include <Comparator.h>
#include <ObjectiveComparator.h>
#include <Problem.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <WorstSolutionSelection.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

ssGA::ssGA(Problem* problem) : Algorithm(problem) {}

SolutionSet* ssGA::execute() {
    requireProblem("ssGA.execute");
    // Orders solutions by objective 0 alone; it is deleted only after the final best pick, which
    // still needs it.
    Comparator* comparator = new ObjectiveComparator(0);
    std::map<std::string, void*> worstParameters;
    worstParameters["comparator"] = comparator;
    Operator* findWorst = new WorstSolutionSelection(worstParameters);
    const int populationSize = requireIntInput("ssGA.execute", "populationSize");
    const int maxEvaluations = requireIntInput("ssGA.execute", "maxEvaluations");
    if (populationSize < 1) {
        std::cerr << "ssGA.execute: populationSize (" << populationSize << ") must be at least 1" << std::endl;
        exit(-1);
    }
    SolutionSet* population = new SolutionSet(populationSize);
    Operator* mutation = requireOperator("ssGA.execute", "mutation");
    Operator* crossover = requireOperator("ssGA.execute", "crossover");
    Operator* selection = requireOperator("ssGA.execute", "selection");

    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        population->add(solution);
    }
    // The initial population counts against the budget: N 100 and maxEvaluations 25000 give 24900
    // steps, and a budget of N or less gives none.
    int evaluations = populationSize;

    while (evaluations < maxEvaluations) {
        Solution** parents = new Solution*[2];
        parents[0] = static_cast<Solution*>(selection->execute(population));
        parents[1] = static_cast<Solution*>(selection->execute(population));
        Solution** offspring = static_cast<Solution**>(crossover->execute(parents));
        mutation->execute(offspring[0]);
        problem->evaluate(offspring[0]);
        evaluations += 1;

        // The selection returns a newly allocated index, freed here once it has been read.
        int* worstIndex = static_cast<int*>(findWorst->execute(population));
        const int worst = *worstIndex;
        delete worstIndex;
        // A result above 0 means the worst member ranks after the child; on a tie the member
        // stays.
        if (comparator->compare(population->get(worst), offspring[0]) > 0) {
            delete population->get(worst);
            population->remove(worst);
            // A copy goes in because offspring[0] is deleted below in every case.
            population->add(new Solution(offspring[0]));
        }
        // Both children and both arrays are freed each step, whether or not the child entered the
        // population.
        delete offspring[0];
        delete offspring[1];
        delete[] offspring;
        delete[] parents;
    }

    SolutionSet* result = new SolutionSet(1);
    result->add(new Solution(population->best(comparator)));
    delete population;
    delete comparator;
    delete findWorst;
    return result;
}
