#pragma once

#include <Comparator.h>

// Orders solutions by crowding distance, larger first: -1 when a's distance is larger, 1 when it
// is smaller, 0 when equal (NaN compares equal).
class CrowdingDistanceComparator : public Comparator {
public:
    int compare(void* a, void* b) override;
};
