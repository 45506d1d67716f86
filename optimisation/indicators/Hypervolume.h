#pragma once

#include <vector>

class MetricsUtil;

// Hypervolume indicator. At the point-array level values are maximised against the origin; at the
// front level a minimisation front is first normalised by a reference front's extremes and inverted
// into the unit box, so the result is the fraction of the box that the front dominates.
// Point arrays are double** of rows with at least numberOfObjectives values; the operations
// rearrange the pointers and never change, copy or free a row.
//
// calculateHypervolume gives bit for bit the sum of the slicing sweep built from filter, level and
// reduction below (one slab per distinct value of the last objective, lowest first) in two and four
// objectives, and in three objectives below dimensionSweepFrom points or with a value that is
// negative or infinite; it forms the slabs' measures from sorted staircases instead of repeated
// quadratic filters. The same volume is regrouped, so the last bits may differ from the sweep's:
// - in three objectives from dimensionSweepFrom points on, all values finite and at least 0: each
//   point, from the highest last objective down, adds that objective times the area it dominates
//   beyond the points above it (the dimension sweep, O(n log n)); within 1e-13 relative of the sweep;
// - from five objectives on: exclusive slices over limited non-dominated sets; within 1e-12 relative.
// It refuses arrays with NaN values and fewer than two objectives, on which the sweep would not end
// or read past a row.
// An object holds nothing but its MetricsUtil: one object may measure on any number of threads at
// once (each call with its own point array). The sweep's work arrays are kept between calls by each
// thread for itself.
class Hypervolume {
public:
    // Three objectives from this many points on are measured by the dimension sweep (see above).
    static constexpr int dimensionSweepFrom = 4096;

    Hypervolume();
    ~Hypervolume();
    Hypervolume(const Hypervolume&) = delete;
    Hypervolume& operator=(const Hypervolume&) = delete;

    // Larger is better; a comparison with NaN fails.
    bool dominates(double* point1, double* point2, int numberOfObjectives);
    void swap(double** points, int i, int j);
    // Moves the dominated points of the first n behind the returned count.
    int filterNondominatedSet(double** points, int n, int numberOfObjectives);
    // Smallest value of objective over the first n points; NaN never counts.
    double surfaceUnchangedTo(double** points, int n, int objective);
    // Moves the points whose objective is at most threshold behind the returned count.
    int reduceNondominatedSet(double** points, int n, int objective, double threshold);
    // Meaningful only for values >= 0: the reference point is the origin, and a value below it is
    // not clamped, so a point that is not above the origin in every objective gives a wrong volume
    // (not 0). Callers shift or clamp first, as hypervolume() and SMSEMOA do.
    double calculateHypervolume(double** points, int n, int numberOfObjectives);
    // Returns size1 + size2 new rows of numberOfObjectives values; the caller deletes every row and
    // the array with delete[].
    double** mergeFronts(double** front1, int size1, double** front2, int size2, int numberOfObjectives);

    // Refuses an empty reference front, one with a zero or infinite range in an objective, and points
    // without numberOfObjectives values. A point holding NaN adds nothing: the inversion drops it.
    double hypervolume(std::vector<std::vector<double>> front, std::vector<std::vector<double>> referenceFront,
                       int numberOfObjectives);

private:
    MetricsUtil* utils;
};
