#pragma once

#include <string>
#include <vector>

class NonDominatedSolutionList;

// Front utilities of the quality indicators and the S-metric algorithms: distances, per-objective
// extremes, normalisation, inversion and front files (one point per line, values separated by white
// space). A point is one value per objective; a front is a sequence of points in a fixed order.
// Misuse that would read outside a vector writes a message on standard output and ends the process.
class MetricsUtil {
public:
    double distance(std::vector<double> a, std::vector<double> b);
    double distanceToClosedPoint(std::vector<double> point, std::vector<std::vector<double>> front);
    // Smallest distance above zero; DBL_MAX when there is none.
    double distanceToNearestPoint(std::vector<double> point, std::vector<std::vector<double>> front);

    std::vector<double> getMaximumValues(std::vector<std::vector<double>> front, int numberOfObjectives);
    std::vector<double> getMinimumValues(std::vector<std::vector<double>> front, int numberOfObjectives);

    // A zero range is not guarded: the division follows IEEE arithmetic.
    std::vector<std::vector<double>> getNormalizedFront(std::vector<std::vector<double>> front,
                                                        std::vector<double> maximumValue,
                                                        std::vector<double> minimumValue);
    // 1 - v clamped to [0, 1]; a NaN value is left out, so its point comes back one value shorter.
    std::vector<std::vector<double>> invertedFront(std::vector<std::vector<double>> front);

    std::vector<std::vector<double>> readFront(std::string path);
    // Returns a new list of one solution per line (objectives only); the caller deletes it.
    NonDominatedSolutionList* readNonDominatedSolutionSet(std::string path);
    // Hands one new solution per line to list, which decides whether to keep it.
    void readNonDominatedSolutionSet(std::string path, NonDominatedSolutionList* list);
};
