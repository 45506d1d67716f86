#pragma once

#include <Comparator.h>

// Orders solutions by one objective, smaller first: -1 when a's value is smaller, 1 when it is
// larger, 0 when equal or either is not a number.
class ObjectiveComparator : public Comparator {
public:
    explicit ObjectiveComparator(int objective);
    int compare(void* a, void* b) override;

private:
    int objective;
};
