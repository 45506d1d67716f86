/*
 * Keeps the list mutually non-dominated by comparing each newcomer with every member through
 * DominanceComparator and compacting the survivors in place.
 */
#include <NonDominatedSolutionList.h>

#include <DominanceComparator.h>
#include <Solution.h>

#include <cstdlib>
#include <iostream>

NonDominatedSolutionList::NonDominatedSolutionList() = default;

bool NonDominatedSolutionList::add(Solution* solution) {
    if (solution == nullptr) {
        std::cerr << "SolutionSet.add: null solution" << std::endl;
        exit(-1);
    }
    DominanceComparator dominance;
    std::size_t kept = 0;
    // kept is the write index: members the newcomer does not dominate shift down, so with (1,3)
    // and (3,1) held, adding (0,0) deletes both and leaves only (0,0).
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        Solution* member = solutions[i];
        const int flag = dominance.compare(solution, member);
        if (flag == 1 || (flag == 0 && member->getObjectives() == solution->getObjectives())) {
            // Nothing was removed yet: a dominated newcomer cannot dominate a member of the list.
            delete solution;
            return false;
        }
        if (flag == -1) {
            delete member;
        } else {
            solutions[kept++] = member;
        }
    }
    solutions.resize(kept);
    solutions.push_back(solution);
    return true;
}
