#include "optimisation/indicators/Spread.h"

#include "optimisation/indicators/MetricsUtil.h"

#include <LexicoGraphicalComparator.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace {
bool holdsNaN(const std::vector<std::vector<double>>& front) {
    for (const std::vector<double>& point : front)
        for (double v : point)
            if (std::isnan(v)) return true;
    return false;
}

bool holdsOnly(const std::vector<std::vector<double>>& front, int numberOfObjectives) {
    for (const std::vector<double>& point : front)
        if (point.size() != static_cast<std::size_t>(numberOfObjectives)) return false;
    return true;
}
}  // namespace

Spread::Spread() : utils(new MetricsUtil()) {}

Spread::~Spread() { delete utils; }

bool Spread::compareFront(std::vector<double> pointOne, std::vector<double> pointTwo) {
    LexicoGraphicalComparator comparator;
    return comparator.compare(&pointOne, &pointTwo) == -1;
}

double Spread::spread(std::vector<std::vector<double>> front, std::vector<std::vector<double>> trueParetoFront,
                      int numberOfObjectives) {
    if (front.empty() || trueParetoFront.empty()) {
        std::cout << "ERROR: Spread::spread() with an empty front" << std::endl;
        exit(-1);
    }
    if (!holdsOnly(front, numberOfObjectives) || !holdsOnly(trueParetoFront, numberOfObjectives)) {
        std::cout << "ERROR: Spread::spread() with a point that does not hold numberOfObjectives values" << std::endl;
        exit(-1);
    }
    // A front of one point spreads 1.0 whatever the point, even one that normalises to NaN.
    if (front.size() == 1) return 1.0;

    std::vector<double> maximumValue = utils->getMaximumValues(trueParetoFront, numberOfObjectives);
    std::vector<double> minimumValue = utils->getMinimumValues(trueParetoFront, numberOfObjectives);
    std::vector<std::vector<double>> normalizedFront = utils->getNormalizedFront(front, maximumValue, minimumValue);
    std::vector<std::vector<double>> normalizedParetoFront =
        utils->getNormalizedFront(trueParetoFront, maximumValue, minimumValue);

    // NaN has no place in the lexicographic order, and sorting with it is undefined: answer NaN
    // without sorting. A NaN in the front makes some distance, and so the value, NaN in any order; a
    // zero range of the true front makes every true point NaN.
    if (holdsNaN(normalizedFront) || holdsNaN(normalizedParetoFront)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::sort(normalizedFront.begin(), normalizedFront.end(), compareFront);
    std::sort(normalizedParetoFront.begin(), normalizedParetoFront.end(), compareFront);

    std::size_t numberOfPoints = normalizedFront.size();
    std::size_t numberOfTruePoints = normalizedParetoFront.size();
    double df = utils->distance(normalizedFront[0], normalizedParetoFront[0]);
    double dl = utils->distance(normalizedFront[numberOfPoints - 1], normalizedParetoFront[numberOfTruePoints - 1]);

    std::vector<double> gaps(numberOfPoints - 1);
    double mean = 0.0;
    for (std::size_t i = 0; i + 1 < numberOfPoints; ++i) {
        gaps[i] = utils->distance(normalizedFront[i], normalizedFront[i + 1]);
        mean += gaps[i];
    }
    mean = mean / static_cast<double>(numberOfPoints - 1);

    double diversitySum = df + dl;
    for (double gap : gaps) diversitySum += std::fabs(gap - mean);
    return diversitySum / (df + dl + static_cast<double>(numberOfPoints - 1) * mean);
}
