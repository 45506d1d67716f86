#pragma once

#include <Comparator.h>

// Orders points (a and b are std::vector<double>*) lexicographically, smaller first: the first
// index where one value is smaller decides (-1 when it is a's, 1 when b's); indices where the
// values are equal, or either is NaN, are passed over. When one point is a prefix of the other, the
// shorter goes first; equal points give 0.
class LexicoGraphicalComparator : public Comparator {
public:
    int compare(void* a, void* b) override;
};
