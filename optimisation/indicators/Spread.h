#pragma once

#include <vector>

class MetricsUtil;

// Spread (Delta) indicator of a minimisation front against its true Pareto front: small when the
// front reaches the true front's extremes and its points are evenly spaced; 1.0 for one point.
// Both fronts are normalised by the true front's extremes and sorted lexicographically.
// Refuses (message on standard output, exit(-1)) empty fronts and points without
// numberOfObjectives values. Gives NaN, without sorting, where a value is NaN once normalised: a
// NaN input, or a true front of zero range in some objective (its own points divide 0 by 0).
class Spread {
public:
    Spread();
    ~Spread();
    Spread(const Spread&) = delete;
    Spread& operator=(const Spread&) = delete;

    double spread(std::vector<std::vector<double>> front, std::vector<std::vector<double>> trueParetoFront,
                  int numberOfObjectives);
    // The sort order: a goes before b when LexicoGraphicalComparator answers -1.
    static bool compareFront(std::vector<double> pointOne, std::vector<double> pointTwo);

private:
    MetricsUtil* utils;
};
