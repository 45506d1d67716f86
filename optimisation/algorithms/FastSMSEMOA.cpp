#include "optimisation/algorithms/FastSMSEMOA.h"

#include "optimisation/core/Operator.h"
#include "optimisation/indicators/Hypervolume.h"
#include "optimisation/indicators/MetricsUtil.h"

#include <CrowdingDistanceComparator.h>
#include <FastHypervolume.h>
#include <Problem.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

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
    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        problem->evaluateConstraints(solution);
        population->add(solution);
        evaluations++;
    }

    while (evaluations < maxEvaluations) {
        SolutionSet* offspring = new SolutionSet(1);
        Solution** parents = static_cast<Solution**>(selection->execute(population));
        Solution** children = static_cast<Solution**>(crossover->execute(parents));
        mutation->execute(children[0]);
        problem->evaluate(children[0]);
        problem->evaluateConstraints(children[0]);
        offspring->add(children[0]);
        evaluations++;
        delete children[1];
        delete[] children;
        delete[] parents;

        // The old population and the child are discarded once the survivors are chosen, so the
        // union and its fronts hold them rather than copies; the survivors move back.
        SolutionSet* unionSet = population->joinMoving(offspring);
        delete offspring;
        Ranking* ranking = new Ranking(unionSet, Ranking::shareMembers);
        int lastIndex = ranking->getNumberOfSubfronts() - 1;
        SolutionSet* last = ranking->getSubfront(lastIndex);
        fastHypervolume->computeHVContributions(last);
        CrowdingDistanceComparator* comparator = new CrowdingDistanceComparator();
        last->sort(comparator);
        delete comparator;

        for (int front = 0; front < lastIndex; ++front) {
            SolutionSet* members = ranking->getSubfront(front);
            for (int i = 0; i < members->size(); ++i) population->add(members->get(i));
        }
        for (int i = 0; i < last->size() - 1; ++i) population->add(last->get(i));
        Solution* leaving = last->get(last->size() - 1);
        unionSet->clear();
        delete leaving;
        delete ranking;
        delete unionSet;
    }

    Ranking* ranking = new Ranking(population);
    SolutionSet* front = ranking->getSubfront(0);
    SolutionSet* result = new SolutionSet(front->size());
    for (int i = 0; i < front->size(); ++i) result->add(new Solution(front->get(i)));
    delete ranking;
    delete population;
    delete fastHypervolume;
    return result;
}
