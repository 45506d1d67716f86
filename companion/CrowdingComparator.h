#pragma once

#include <Comparator.h>

// The crowded-comparison order of the ranking-and-crowding survival: smaller rank first; at equal
// rank, larger crowding distance first (CrowdingDistanceComparator).
class CrowdingComparator : public Comparator {
public:
    int compare(void* a, void* b) override;
};
