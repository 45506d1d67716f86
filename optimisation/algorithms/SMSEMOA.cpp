#include "optimisation/algorithms/SMSEMOA.h"

#include "optimisation/algorithms/RankingAndCrowding.h"
#include "optimisation/core/Operator.h"
#include "optimisation/indicators/Hypervolume.h"
#include "optimisation/indicators/MetricsUtil.h"

#include <CrowdingDistanceComparator.h>
#include <Problem.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <utility>

SMSEMOA::SMSEMOA(Problem* problem) : Algorithm(problem), utils(new MetricsUtil()), hvIndicator(new Hypervolume()) {}

SMSEMOA::~SMSEMOA() {
    delete utils;
    delete hvIndicator;
}

SolutionSet* SMSEMOA::execute() {
    requireProblem("SMSEMOA.execute");
    int populationSize = requireIntInput("SMSEMOA.execute", "populationSize");
    int maxEvaluations = requireIntInput("SMSEMOA.execute", "maxEvaluations");
    double offset = requireDoubleInput("SMSEMOA.execute", "offset");
    if (problem->getNumberOfObjectives() < 2) {
        std::cerr << "SMSEMOA.execute: the problem has fewer than two objectives" << std::endl;
        exit(-1);
    }
    SolutionSet* population = new SolutionSet(populationSize);
    Operator* crossover = requireOperator("SMSEMOA.execute", "crossover");
    Operator* mutation = requireOperator("SMSEMOA.execute", "mutation");
    Operator* selection = requireOperator("SMSEMOA.execute", "selection");

    int evaluations = 0;
    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        problem->evaluateConstraints(solution);
        population->add(solution);
        evaluations++;
    }

    while (evaluations < maxEvaluations) {
        Solution** parents = static_cast<Solution**>(selection->execute(population));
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
        population->clear();
        Ranking* ranking = new Ranking(unionSet);
        int lastIndex = ranking->getNumberOfSubfronts() - 1;
        SolutionSet* last = ranking->getSubfront(lastIndex);
        if (last->size() > 1) orderByContribution(last, unionSet, offset);

        addAllButTheLastOfTheWorstFront(ranking, population);
        delete ranking;
        delete unionSet;
    }

    Ranking* ranking = new Ranking(population);
    SolutionSet* front = ranking->getSubfront(0);
    SolutionSet* result = new SolutionSet(front->size());
    for (int i = 0; i < front->size(); ++i) result->add(new Solution(front->get(i)));
    delete ranking;
    delete population;
    return result;
}

void SMSEMOA::orderByContribution(SolutionSet* last, SolutionSet* unionSet, double offset) {
    std::vector<std::vector<double>> front = last->writeObjectivesToMatrix();
    int numberOfObjectives = problem->getNumberOfObjectives();
    for (const std::vector<double>& point : front)
        if (std::any_of(point.begin(), point.end(), [](double v) { return std::isnan(v); })) {
            std::cerr << "SMSEMOA.execute: an objective value of the worst front is not a number" << std::endl;
            exit(-1);
        }
    // The union's extremes, taken from its members as MetricsUtil takes them from a front (strict
    // comparisons from -DBL_MAX and DBL_MAX up), without a matrix of the union and its copies.
    std::vector<double> maximumValues(numberOfObjectives, -DBL_MAX);
    std::vector<double> minimumValues(numberOfObjectives, DBL_MAX);
    for (int member = 0; member < unionSet->size(); ++member) {
        const Solution* solution = unionSet->get(member);
        for (int i = 0; i < numberOfObjectives; ++i) {
            const double value = solution->getObjective(i);
            if (value > maximumValues[i]) maximumValues[i] = value;
            if (value < minimumValues[i]) minimumValues[i] = value;
        }
    }
    // The helpers take their fronts by value: each front is handed on once it is no longer needed.
    std::vector<std::vector<double>> normalizedFront =
        utils->getNormalizedFront(std::move(front), maximumValues, minimumValues);

    std::vector<double> offsets(maximumValues.size());
    for (std::size_t i = 0; i < maximumValues.size(); ++i) {
        double range = maximumValues[i] - minimumValues[i];
        if (range == 0.0) {
            // Every member holds the minimum here: (v - min) / 1 is 0, where the division gave NaN.
            range = 1.0;
            for (std::vector<double>& point : normalizedFront) point[i] = 0.0;
        }
        offsets[i] = offset / range;
    }
    // With the NaN refused above, only an infinite value among the union's extremes or in the front
    // normalises to NaN (infinity over infinity), which the inversion would drop.
    for (const std::vector<double>& point : normalizedFront)
        if (std::any_of(point.begin(), point.end(), [](double v) { return std::isnan(v); })) {
            std::cerr << "SMSEMOA.execute: an objective value is not finite" << std::endl;
            exit(-1);
        }
    std::vector<std::vector<double>> invertedFront = utils->invertedFront(std::move(normalizedFront));
    for (std::vector<double>& point : invertedFront)
        for (std::size_t i = 0; i < point.size(); ++i) point[i] += offsets[i];

    std::vector<double> contributions = hvContributions(std::move(invertedFront));
    for (int i = 0; i < last->size(); ++i) last->get(i)->setCrowdingDistance(contributions[i]);
    CrowdingDistanceComparator* comparator = new CrowdingDistanceComparator();
    last->sort(comparator);
    delete comparator;
}

std::vector<double> SMSEMOA::hvContributions(std::vector<std::vector<double>> front) {
    requireProblem("SMSEMOA.hvContributions");
    int numberOfObjectives = problem->getNumberOfObjectives();
    if (numberOfObjectives < 2) {
        std::cerr << "SMSEMOA.hvContributions: the problem has fewer than two objectives" << std::endl;
        exit(-1);
    }
    int n = static_cast<int>(front.size());
    for (const std::vector<double>& point : front)
        if (point.size() < static_cast<std::size_t>(numberOfObjectives)) {
            std::cerr << "SMSEMOA.hvContributions: a point holds fewer values than the problem has objectives"
                      << std::endl;
            exit(-1);
        }
    // The total and every leave-one-out set share the rows, taken in the order of the last
    // objective: the value does not depend on the order of the points, and the sweep then finds
    // each array already sorted. (NaN sorts last here; the total refuses it.)
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        double lastA = front[a][numberOfObjectives - 1];
        double lastB = front[b][numberOfObjectives - 1];
        return !std::isnan(lastA) && (std::isnan(lastB) || lastA < lastB);
    });
    std::vector<double*> sorted(n);
    std::vector<int> position(n);
    for (int k = 0; k < n; ++k) {
        sorted[k] = front[order[k]].data();
        position[order[k]] = k;
    }
    std::vector<double*> all = sorted;  // the sweep may reorder the array it is given
    double total = hvIndicator->calculateHypervolume(all.data(), n, numberOfObjectives);
    std::vector<double> contributions(n);
    std::vector<double*> others(n > 0 ? n - 1 : 0);
    for (int i = 0; i < n; ++i) {
        // The sorted rows without point i: the ones before it, then the ones after it.
        const int k = position[i];
        std::copy(sorted.begin(), sorted.begin() + k, others.begin());
        std::copy(sorted.begin() + k + 1, sorted.end(), others.begin() + k);
        contributions[i] = total - hvIndicator->calculateHypervolume(others.data(), n - 1, numberOfObjectives);
    }
    return contributions;
}
