/*
 * Prefers the larger crowding distance, so boundary members holding +infinity come first.
 */
#include <CrowdingDistanceComparator.h>

#include <Solution.h>

int CrowdingDistanceComparator::compare(void* a, void* b) {
    const double first = static_cast<Solution*>(a)->getCrowdingDistance();
    const double second = static_cast<Solution*>(b)->getCrowdingDistance();
    if (first > second) {
        return -1;
    }
    if (first < second) {
        return 1;
    }
    // Also reached when either distance is NaN, since both comparisons above are then false.
    return 0;
}
