/*
 * Runs the generational NSGA-II loop. It starts from N evaluated solutions, then each generation
 * breeds up to N/2 pairs through selection, crossover and mutation. keepBestOfUnion then chooses
 * the survivors from population and offspring. At the end, the population's first front is copied
 * into a new set and the population is deleted.
 */
#include "optimisation/algorithms/NSGAII.h"

#include "optimisation/algorithms/RankingAndCrowding.h"
#include "optimisation/core/Operator.h"

#include <Problem.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>

NSGAII::NSGAII(Problem* problem) : Algorithm(problem) {}

SolutionSet* NSGAII::execute() {
    requireProblem("NSGAII.execute");
    const int populationSize = requireIntInput("NSGAII.execute", "populationSize");
    const int maxEvaluations = requireIntInput("NSGAII.execute", "maxEvaluations");
    if (populationSize < 2) {
        std::cerr << "NSGAII.execute: populationSize (" << populationSize << ") must be at least 2" << std::endl;
        exit(-1);
    }
    SolutionSet* population = new SolutionSet(populationSize);
    Operator* mutation = requireOperator("NSGAII.execute", "mutation");
    Operator* crossover = requireOperator("NSGAII.execute", "crossover");
    Operator* selection = requireOperator("NSGAII.execute", "selection");
    const int objectives = problem->getNumberOfObjectives();

    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        problem->evaluateConstraints(solution);
        population->add(solution);
    }
    int evaluations = populationSize;

    // Budget example: N = 100 and maxEvaluations 25000 give 100 initial evaluations, then 249
    // generations of 100 each.
    while (evaluations < maxEvaluations) {
        SolutionSet* offspring = new SolutionSet(populationSize);
        Solution** parents = new Solution*[2];
        // The inner test stops breeding mid-generation once the budget is reached, so the last
        // offspring set can hold fewer than N. N = 5 breeds 2 pairs, giving 4 children.
        for (int j = 0; j < populationSize / 2 && evaluations < maxEvaluations; ++j) {
            parents[0] = static_cast<Solution*>(selection->execute(population));
            parents[1] = static_cast<Solution*>(selection->execute(population));
            Solution** children = static_cast<Solution**>(crossover->execute(parents));
            mutation->execute(children[0]);
            mutation->execute(children[1]);
            problem->evaluate(children[0]);
            problem->evaluateConstraints(children[0]);
            problem->evaluate(children[1]);
            problem->evaluateConstraints(children[1]);
            offspring->add(children[0]);
            offspring->add(children[1]);
            evaluations += 2;
            delete[] children;
        }
        delete[] parents;
        // Survival changes population in place, and this loop does not use the offspring set
        // again.
        keepBestOfUnion(population, offspring, populationSize, objectives);
    }

    Ranking* ranking = new Ranking(population);
    SolutionSet* front = ranking->getSubfront(0);
    SolutionSet* result = new SolutionSet(front->size());
    for (int i = 0; i < front->size(); ++i) {
        result->add(new Solution(front->get(i)));
    }
    delete ranking;
    delete population;
    return result;
}
