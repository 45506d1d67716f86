/*
 * Compares two std::vector<double> points element by element; length decides only when the shorter
 * is a prefix of the longer.
 */
#include <LexicoGraphicalComparator.h>

#include <algorithm>
#include <vector>

int LexicoGraphicalComparator::compare(void* a, void* b) {
    const std::vector<double>& first = *static_cast<std::vector<double>*>(a);
    const std::vector<double>& second = *static_cast<std::vector<double>*>(b);
    const std::size_t count = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Two separate less-than tests let NaN or equal values fall through to the next index.
        if (first[i] < second[i]) {
            return -1;
        }
        if (second[i] < first[i]) {
            return 1;
        }
    }
    if (first.size() != second.size()) {
        return first.size() < second.size() ? -1 : 1;
    }
    return 0;
}
