/*
 * Compares two Solution pointers by the objective index fixed at construction.
 */
#include <ObjectiveComparator.h>

#include <Solution.h>

ObjectiveComparator::ObjectiveComparator(int objective) : objective(objective) {}

int ObjectiveComparator::compare(void* a, void* b) {
    const double first = static_cast<Solution*>(a)->getObjective(objective);
    const double second = static_cast<Solution*>(b)->getObjective(objective);
    if (first < second) {
        return -1;
    }
    if (first > second) {
        return 1;
    }
    // NaN also reaches here, since both comparisons with it are false.
    return 0;
}
