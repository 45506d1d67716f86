// Calls what a delivered module must not: two companion operations that only our stand-in has, one
// out of line and one inline, and the problem's solution type. Beside them one listed operation,
// which the check must let pass.
#include <Problem.h>
#include <Ranking.h>
#include <Solution.h>
#include <SolutionSet.h>

int unlistedCalls(SolutionSet* set, Problem* problem) {
    const int ranks = static_cast<int>(Ranking::computeRanks(set).size());
    const int rank = set->get(0)->getRank();
    return ranks + rank + (problem->getSolutionType() != nullptr ? 1 : 0);
}
