#pragma once

#include "optimisation/indicators/Hypervolume.h"

// The hypervolume sweep step by step as the class describes it, built from its public filter,
// level and reduction: the oracle that calculateHypervolume must match bit for bit, and the
// baseline of the benchmark. Quadratic filters per slab make it slow; it rearranges the array.
namespace kovatest {
inline double literalHypervolume(Hypervolume& hv, double** points, int n, int numberOfObjectives) {
    if (n < 1) return 0.0;
    double volume = 0.0;
    double level = 0.0;
    int last = numberOfObjectives - 1;
    while (true) {
        int k = hv.filterNondominatedSet(points, n, last);
        double slab = numberOfObjectives > 2 ? literalHypervolume(hv, points, k, last) : points[0][0];
        double next = hv.surfaceUnchangedTo(points, n, last);
        n = hv.reduceNondominatedSet(points, n, last, next);
        volume = volume + slab * (next - level);
        if (n < 1) return volume;
        level = next;
    }
}
}  // namespace kovatest
