/*
 * Runs multi-objective differential evolution in generations. Each member of the population is
 * paired with one trial built by the selection and crossover operators. Member and trial are
 * compared by dominance, and the survivors go into an offspring set of between N and 2N members.
 * refill then rebuilds the population from that set by rank and crowding. After the last
 * generation, the first rank is copied out.
 */
#include "optimisation/algorithms/GDE3.h"

#include "optimisation/core/Operator.h"

#include <CrowdingComparator.h>
#include <Distance.h>
#include <DominanceComparator.h>
#include <Problem.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>

namespace {
// Refills the emptied population with n members of offspring: whole fronts while they fit, then
// the first front that does not fit, pruned of its most crowded member until it fits.
void refill(SolutionSet* population, SolutionSet* offspring, int n, Distance& distance, int objectives) {
    // The loop stops when room reaches 0 or the fronts run out. With N = 4 and fronts of 3 and 2,
    // the first front fits (room 1), and the second is pruned to one member, leaving room 0.
    Ranking* ranking = new Ranking(offspring);
    int room = n;
    for (int rank = 0; room >= 1 && rank < ranking->getNumberOfSubfronts(); ++rank) {
        SolutionSet* front = ranking->getSubfront(rank);
        if (front->size() > room) {
            while (front->size() > room) {
                // Distances are recomputed on every pass because removing a member changes its
                // neighbours' crowding distances.
                distance.crowdingDistanceAssignment(front, objectives);
                CrowdingComparator* comparator = new CrowdingComparator();
                const int worst = front->indexWorst(comparator);
                delete comparator;
                delete front->get(worst);
                front->remove(worst);
            }
            for (int k = 0; k < front->size(); ++k) {
                population->add(new Solution(front->get(k)));
            }
            room = 0;
        } else {
            distance.crowdingDistanceAssignment(front, objectives);
            for (int k = 0; k < front->size(); ++k) {
                population->add(new Solution(front->get(k)));
            }
            room -= front->size();
        }
    }
    delete ranking;
}
}  // namespace

GDE3::GDE3(Problem* problem) : Algorithm(problem) {}

SolutionSet* GDE3::execute() {
    requireProblem("GDE3.execute");
    Distance* distance = new Distance();
    DominanceComparator* dominance = new DominanceComparator();
    const int populationSize = requireIntInput("GDE3.execute", "populationSize");
    const int maxIterations = requireIntInput("GDE3.execute", "maxIterations");
    if (populationSize < 1) {
        std::cerr << "GDE3.execute: populationSize (" << populationSize << ") must be at least 1" << std::endl;
        exit(-1);
    }
    SolutionSet* population = new SolutionSet(populationSize);
    Operator* crossover = requireOperator("GDE3.execute", "crossover");
    Operator* selection = requireOperator("GDE3.execute", "selection");
    const int objectives = problem->getNumberOfObjectives();

    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        problem->evaluateConstraints(solution);
        population->add(solution);
    }

    for (int iteration = 0; iteration < maxIterations; ++iteration) {
        SolutionSet* offspring = new SolutionSet(2 * populationSize);
        for (int i = 0; i < populationSize; ++i) {
            void** selectionArguments = new void*[2];
            selectionArguments[0] = population;
            // The selection receives the address of the loop index i, which stays valid only
            // during this call.
            selectionArguments[1] = &i;
            Solution** parents = static_cast<Solution**>(selection->execute(selectionArguments));
            delete[] selectionArguments;

            Solution* member = population->get(i);
            void** crossoverArguments = new void*[2];
            crossoverArguments[0] = member;
            crossoverArguments[1] = parents;
            Solution* trial = static_cast<Solution*>(crossover->execute(crossoverArguments));
            delete[] crossoverArguments;
            // Only the array is freed; the parents it held are members of population.
            delete[] parents;

            problem->evaluate(trial);
            problem->evaluateConstraints(trial);
            // compare gives -1 when the member dominates the trial and 1 when the trial dominates
            // the member. Any other value keeps both, which is how offspring can grow past N.
            const int result = dominance->compare(member, trial);
            if (result == -1) {
                offspring->add(new Solution(member));
                delete trial;
            } else if (result == 1) {
                offspring->add(trial);
            } else {
                offspring->add(trial);
                offspring->add(new Solution(member));
            }
        }

        // The old members can be deleted because offspring holds only copies and trials, never the
        // population's own pointers.
        for (int i = 0; i < population->size(); ++i) {
            delete population->get(i);
        }
        population->clear();
        // refill adds copies, so the rebuilt population shares no pointer with offspring.
        refill(population, offspring, populationSize, *distance, objectives);
        delete offspring;
    }

    delete dominance;
    delete distance;

    // The first front is copied into result before the ranking and the population are deleted.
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
