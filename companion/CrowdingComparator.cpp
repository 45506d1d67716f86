/*
 * Crowded comparison: rank alone decides, and only equal ranks fall through to crowding distance.
 */
#include <CrowdingComparator.h>

#include <CrowdingDistanceComparator.h>
#include <Solution.h>

int CrowdingComparator::compare(void* a, void* b) {
    const int rank1 = static_cast<Solution*>(a)->getRank();
    const int rank2 = static_cast<Solution*>(b)->getRank();
    if (rank1 != rank2) {
        // Lower rank is preferred, e.g. rank 0 against rank 2 gives -1.
        return rank1 < rank2 ? -1 : 1;
    }
    return CrowdingDistanceComparator().compare(a, b);
}
