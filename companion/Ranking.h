#pragma once

#include <vector>

class SolutionSet;

// Sorts a set into non-dominated fronts under DominanceComparator's order.
// - Subfront 0 holds the members no other member dominates, subfront 1 those dominated only by
//   members of subfront 0, and so on. Feasible solutions come before infeasible ones; the
//   infeasible ones form one front per distinct violation, smaller first.
// - The subfronts hold copies that the ranking owns and deletes; each copy has its rank set. The
//   set passed in is not changed and may be deleted while the ranking lives. Within a subfront the
//   members keep the order of the set.
// - A member with a NaN objective neither dominates nor is dominated: it lands in subfront 0.
// Cost: the members are sorted lexicographically and each is placed by binary search over the
// fronts found so far, checking only the last member of a front for two objectives (O(n log n))
// and the members of a front from the last one backwards for more objectives.
// Not copyable.
class Ranking {
public:
    explicit Ranking(SolutionSet* set);
    ~Ranking();

    // The ranking's own set of rank-i copies. An index outside [0, getNumberOfSubfronts()) writes
    // "Ranking.getSubfront: index value (<i>) invalid" on standard error and ends the process.
    SolutionSet* getSubfront(int rank);
    int getNumberOfSubfronts() const;

    // The rank of each member of a set, in set order, without copying anything: the ordering that
    // the constructor builds its subfronts from.
    static std::vector<int> computeRanks(SolutionSet* set);

    Ranking(const Ranking&) = delete;
    Ranking& operator=(const Ranking&) = delete;

private:
    std::vector<SolutionSet*> subfronts;
};
