/*
 * Fills survivor sets from Ranking fronts, with Distance and CrowdingComparator choosing which
 * members of a front that only partly fits get in. keepBestOfUnion empties population and hands
 * the union to addBestByRankingAndCrowding, so population ends with only the copies that function
 * adds.
 */
#include "optimisation/algorithms/RankingAndCrowding.h"

#include <CrowdingComparator.h>
#include <Distance.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

void addBestByRankingAndCrowding(SolutionSet* candidates, int n, SolutionSet* survivors, int objectives) {
    Distance distance;
    Ranking* ranking = new Ranking(candidates);
    int room = n;
    // The loop stops once room reaches 0 or the fronts run out; with fewer than n candidates every
    // one is copied and room stays positive.
    for (int rank = 0; room > 0 && rank < ranking->getNumberOfSubfronts(); ++rank) {
        SolutionSet* front = ranking->getSubfront(rank);
        distance.crowdingDistanceAssignment(front, objectives);
        // Example: with room 3 and a front of 5, the front is sorted by crowding and its first 3
        // members are copied, which leaves room at 0.
        if (front->size() > room) {
            CrowdingComparator* comparator = new CrowdingComparator();
            front->sort(comparator);
            delete comparator;
            for (int k = 0; k < room; ++k) {
                survivors->add(new Solution(front->get(k)));
            }
            room = 0;
        } else {
            for (int k = 0; k < front->size(); ++k) {
                survivors->add(new Solution(front->get(k)));
            }
            room -= front->size();
        }
    }
    delete ranking;
}

void keepBestOfUnion(SolutionSet* population, SolutionSet* offspring, int n, int objectives) {
    SolutionSet* united = population->join(offspring);
    delete offspring;
    for (int i = 0; i < population->size(); ++i) {
        delete population->get(i);
    }
    population->clear();
    addBestByRankingAndCrowding(united, n, population, objectives);
    delete united;
}

void addAllButTheLastOfTheWorstFront(Ranking* ranking, SolutionSet* population) {
    const int lastIndex = ranking->getNumberOfSubfronts() - 1;
    for (int front = 0; front <= lastIndex; ++front) {
        SolutionSet* members = ranking->getSubfront(front);
        // Example: fronts of 3 and 2 give 3 + 1 = 4 copies.
        const int kept = front < lastIndex ? members->size() : members->size() - 1;
        for (int i = 0; i < kept; ++i) population->add(new Solution(members->get(i)));
    }
}
