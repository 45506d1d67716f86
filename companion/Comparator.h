#pragma once

// Orders two objects: compare(a, b) is negative when a is preferred, positive when b is, and 0
// when neither is. What a and b point at is fixed by each comparator (Solution* for all but
// LexicoGraphicalComparator, which orders points, std::vector<double>*).
class Comparator {
public:
    virtual ~Comparator();
    virtual int compare(void* a, void* b) = 0;
};
