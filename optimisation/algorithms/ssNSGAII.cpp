/*
 * Runs a steady-state multi-objective GA. N random solutions are evaluated for objectives and
 * constraints. Each step breeds one child from two selected parents and hands population and child
 * to keepBestOfUnion for survival. At the end the population is ranked and copies of its first
 * front are returned.
 */
#include "optimisation/algorithms/ssNSGAII.h"

#include "optimisation/algorithms/RankingAndCrowding.h"
#include "optimisation/core/Operator.h"

#include <Problem.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>

ssNSGAII::ssNSGAII(Problem* problem) : Algorithm(problem) {}

SolutionSet* ssNSGAII::execute() {
    requireProblem("ssNSGAII.execute");
    const int populationSize = requireIntInput("ssNSGAII.execute", "populationSize");
    const int maxEvaluations = requireIntInput("ssNSGAII.execute", "maxEvaluations");
    if (populationSize < 1) {
        std::cerr << "ssNSGAII.execute: populationSize (" << populationSize << ") must be at least 1" << std::endl;
        exit(-1);
    }
    SolutionSet* population = new SolutionSet(populationSize);
    Operator* mutation = requireOperator("ssNSGAII.execute", "mutation");
    Operator* crossover = requireOperator("ssNSGAII.execute", "crossover");
    Operator* selection = requireOperator("ssNSGAII.execute", "selection");
    // Read once; the same count goes to the survival call at every step.
    const int objectives = problem->getNumberOfObjectives();

    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        problem->evaluateConstraints(solution);
        population->add(solution);
    }
    int evaluations = populationSize;

    while (evaluations < maxEvaluations) {
        // Built with capacity N, although each step adds only one child to it.
        SolutionSet* offspring = new SolutionSet(populationSize);
        Solution** parents = new Solution*[2];
        parents[0] = static_cast<Solution*>(selection->execute(population));
        parents[1] = static_cast<Solution*>(selection->execute(population));
        Solution** children = static_cast<Solution**>(crossover->execute(parents));
        mutation->execute(children[0]);
        problem->evaluate(children[0]);
        problem->evaluateConstraints(children[0]);
        offspring->add(children[0]);
        evaluations += 1;
        // Only the first child takes part; the second is freed here, together with both pointer
        // arrays.
        delete children[1];
        delete[] children;
        delete[] parents;
        // Survival works on the current population and the one-child set and brings the population
        // back to populationSize.
        keepBestOfUnion(population, offspring, populationSize, objectives);
    }

    // Front 0 holds the members no other member dominates.
    Ranking* ranking = new Ranking(population);
    SolutionSet* front = ranking->getSubfront(0);
    SolutionSet* result = new SolutionSet(front->size());
    for (int i = 0; i < front->size(); ++i) {
        // Copies, because the ranking and the population are deleted before the return.
        result->add(new Solution(front->get(i)));
    }
    delete ranking;
    delete population;
    return result;
}
