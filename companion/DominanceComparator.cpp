/*
 * Decides constrained Pareto dominance in stages: feasibility first, then violation size, and
 * objectives only when both solutions are feasible.
 */
#include <DominanceComparator.h>

#include <Solution.h>

#include <algorithm>

int DominanceComparator::compare(void* a, void* b) {
    const Solution* first = static_cast<Solution*>(a);
    const Solution* second = static_cast<Solution*>(b);
    const double violation1 = first->getOverallConstraintViolation();
    const double violation2 = second->getOverallConstraintViolation();
    // The !(v > 0.0) form also counts a NaN violation as feasible.
    const bool isFeasible1 = !(violation1 > 0.0);
    const bool isFeasible2 = !(violation2 > 0.0);
    if (isFeasible1 != isFeasible2) {
        return isFeasible1 ? -1 : 1;
    }
    if (!isFeasible1) {
        if (violation1 < violation2) {
            return -1;
        }
        // Two infeasible solutions are ordered by violation alone; their objectives are never
        // read.
        return violation2 < violation1 ? 1 : 0;
    }
    const ObjectiveValues objectives1 = first->getObjectives();
    const ObjectiveValues objectives2 = second->getObjectives();
    // Objectives beyond the shorter list are ignored.
    const std::size_t count = std::min(objectives1.size(), objectives2.size());
    bool isBetterSomewhere1 = false;
    bool isBetterSomewhere2 = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (objectives1[i] < objectives2[i]) {
            isBetterSomewhere1 = true;
        } else if (objectives2[i] < objectives1[i]) {
            isBetterSomewhere2 = true;
        } else if (!(objectives1[i] == objectives2[i])) {
            return 0;  // a NaN: neither is better here, so neither dominates
        }
    }
    // Both false means equal points; both true means a trade-off, e.g. (1, 4) against (2, 3).
    if (isBetterSomewhere1 == isBetterSomewhere2) {
        return 0;
    }
    return isBetterSomewhere1 ? -1 : 1;
}
