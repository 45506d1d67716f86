/*
 * Runs a steady-state multi-objective search. It starts from an evaluated population of new
 * solutions, then makes one child per iteration through selection, crossover (keeping the first
 * child) and mutation. The child joins the old members in a union that is ranked into fronts; the
 * worst front is checked, given hypervolume contributions with the configured offset and sorted.
 * addAllButTheLastOfTheWorstFront then refills the population from the ranking. Every evaluation
 * covers both objectives and constraints, and the result holds copies of the final population's
 * first front.
 */
#include "optimisation/algorithms/FastSMSEMOA.h"

#include "optimisation/algorithms/RankingAndCrowding.h"
#include "optimisation/core/Operator.h"
#include "optimisation/indicators/Hypervolume.h"
#include "optimisation/indicators/MetricsUtil.h"

#include <CrowdingDistanceComparator.h>
#include <FastHypervolume.h>
#include <Problem.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {
// A worst front whose member leaves by contribution must be measurable, as in SMSEMOA: a NaN, and
// then an infinite value (whose box FastHypervolume counts as nothing, making every share 0 and
// the leaving member arbitrary), ends the process with SMSEMOA's messages under this class's name.
void refuseWhatCannotBeMeasured(SolutionSet* last, int numberOfObjectives) {
    for (int member = 0; member < last->size(); ++member)
        for (int i = 0; i < numberOfObjectives; ++i)
            if (std::isnan(last->get(member)->getObjective(i))) {
                std::cerr << "FastSMSEMOA.execute: an objective value of the worst front is not a number" << std::endl;
                exit(-1);
            }
    // Reached only when no member holds a NaN, so a front holding both a NaN and an infinite value
    // reports the NaN.
    for (int member = 0; member < last->size(); ++member)
        for (int i = 0; i < numberOfObjectives; ++i)
            if (std::isinf(last->get(member)->getObjective(i))) {
                std::cerr << "FastSMSEMOA.execute: an objective value is not finite" << std::endl;
                exit(-1);
            }
}
}  // namespace

FastSMSEMOA::FastSMSEMOA(Problem* problem)
    : Algorithm(problem), utils(new MetricsUtil()), hvIndicator(new Hypervolume()) {}

FastSMSEMOA::~FastSMSEMOA() {
    delete utils;
    delete hvIndicator;
}

SolutionSet* FastSMSEMOA::execute() {
    requireProblem("FastSMSEMOA.execute");
    int populationSize = requireIntInput("FastSMSEMOA.execute", "populationSize");
    int maxEvaluations = requireIntInput("FastSMSEMOA.execute", "maxEvaluations");
    double offset = requireDoubleInput("FastSMSEMOA.execute", "offset");
    getInputParameter("indicators");
    SolutionSet* population = new SolutionSet(populationSize);
    FastHypervolume* fastHypervolume = new FastHypervolume(offset);
    Operator* crossover = requireOperator("FastSMSEMOA.execute", "crossover");
    Operator* mutation = requireOperator("FastSMSEMOA.execute", "mutation");
    Operator* selection = requireOperator("FastSMSEMOA.execute", "selection");

    int evaluations = 0;
    // The initial population counts toward maxEvaluations: populationSize 100 with maxEvaluations
    // 25000 leaves 24900 children, and a budget not above populationSize makes none.
    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        problem->evaluateConstraints(solution);
        population->add(solution);
        evaluations++;
    }

    while (evaluations < maxEvaluations) {
        Solution** parents = static_cast<Solution**>(selection->execute(population));
        // Selection and crossover return new[] arrays that this loop frees; only children[0] goes
        // on, and children[1] is deleted.
        Solution** children = static_cast<Solution**>(crossover->execute(parents));
        mutation->execute(children[0]);
        problem->evaluate(children[0]);
        problem->evaluateConstraints(children[0]);
        evaluations++;
        delete children[1];
        Solution* child = children[0];
        delete[] children;
        delete[] parents;

        // The union holds the old members and the child themselves: the ranking copies them, and
        // they are deleted with the union once the survivors are chosen.
        SolutionSet* unionSet = new SolutionSet(population->size() + 1);
        for (int i = 0; i < population->size(); ++i) unionSet->add(population->get(i));
        unionSet->add(child);
        // Emptied so that the helper below can refill it with the survivors.
        population->clear();
        Ranking* ranking = new Ranking(unionSet);
        int lastIndex = ranking->getNumberOfSubfronts() - 1;
        SolutionSet* last = ranking->getSubfront(lastIndex);
        // The check runs only when the worst front has two or more members.
        if (last->size() > 1) refuseWhatCannotBeMeasured(last, problem->getNumberOfObjectives());
        fastHypervolume->computeHVContributions(last);
        CrowdingDistanceComparator* comparator = new CrowdingDistanceComparator();
        // Sorted after the contributions are written and before addAllButTheLastOfTheWorstFront
        // reads the ranking, so the helper sees the worst front in this order.
        last->sort(comparator);
        delete comparator;

        addAllButTheLastOfTheWorstFront(ranking, population);
        delete ranking;
        delete unionSet;
    }

    Ranking* ranking = new Ranking(population);
    // Front 0 of the final population is copied because the ranking and the population are deleted
    // right after.
    SolutionSet* front = ranking->getSubfront(0);
    SolutionSet* result = new SolutionSet(front->size());
    for (int i = 0; i < front->size(); ++i) result->add(new Solution(front->get(i)));
    delete ranking;
    delete population;
    delete fastHypervolume;
    return result;
}
