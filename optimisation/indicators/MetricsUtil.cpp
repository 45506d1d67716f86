/*
 * Implements the front utilities: Euclidean distances between points and to a front, per-objective
 * extremes, min-max normalisation, inversion into the unit range, and reading front files into
 * plain vectors or into solution lists. Every vector argument is taken by value, so each function
 * works on its own copy and the caller's front stays as it was unless the caller moved it in. Both
 * readers turn a line into a point through parsePoint, so they split and parse lines alike. The
 * two readNonDominatedSolutionSet overloads also share openSolutionsFile and addSolutions and
 * differ only in who creates the list.
 */
#include "optimisation/indicators/MetricsUtil.h"

#include <NonDominatedSolutionList.h>
#include <Solution.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {
// Splits a line at any white space and reads each token's longest numeric prefix (0.0 without one).
std::vector<double> parsePoint(const std::string& line) {
    std::vector<double> point;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A line of only white space leaves point empty: readFront then keeps an empty point, and
        // addSolutions builds a solution of zero objectives.
        if (i > start) point.push_back(std::strtod(line.substr(start, i - start).c_str(), nullptr));
    }
    return point;
}

void openSolutionsFile(std::ifstream& in, const std::string& path) {
    in.open(path);
    if (!in) {
        std::cout << "Error trying to read non dominated solutions file: " << path << std::endl;
        exit(-1);
    }
}

void addSolutions(std::ifstream& in, NonDominatedSolutionList* list) {
    std::string line;
    while (std::getline(in, line)) {
        std::vector<double> values = parsePoint(line);
        // Each solution gets as many objectives as its line has values, so lines of different
        // lengths give solutions of different sizes.
        Solution* solution = new Solution(static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) solution->setObjective(static_cast<int>(i), values[i]);
        list->add(solution);
    }
}
}  // namespace

double MetricsUtil::distance(std::vector<double> a, std::vector<double> b) {
    // Only the first a.size() coordinates are compared, so extra values of b are ignored; for
    // example a = {0, 0} and b = {3, 4, 9} give 5.
    if (b.size() < a.size()) {
        std::cout << "ERROR: MetricsUtil::distance() with a second point shorter than the first" << std::endl;
        exit(-1);
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

double MetricsUtil::distanceToClosedPoint(std::vector<double> point, std::vector<std::vector<double>> front) {
    if (front.empty()) {
        std::cout << "ERROR: MetricsUtil::distanceToClosedPoint() with an empty front" << std::endl;
        exit(-1);
    }
    // Starting from front[0] makes the result a real distance; only a strictly smaller d replaces
    // it, and a NaN d never does.
    double minDistance = distance(point, front[0]);
    for (std::size_t i = 1; i < front.size(); ++i) {
        double d = distance(point, front[i]);
        if (d < minDistance) minDistance = d;
    }
    return minDistance;
}

double MetricsUtil::distanceToNearestPoint(std::vector<double> point, std::vector<std::vector<double>> front) {
    double minDistance = DBL_MAX;
    for (const std::vector<double>& other : front) {
        double d = distance(point, other);
        // The d > 0.0 test skips copies of point itself, so searching a point in its own front
        // finds its nearest other point; a NaN d fails both tests.
        if (d < minDistance && d > 0.0) minDistance = d;
    }
    return minDistance;
}

std::vector<double> MetricsUtil::getMaximumValues(std::vector<std::vector<double>> front, int numberOfObjectives) {
    // A negative numberOfObjectives gives an empty vector; -DBL_MAX stays in any objective that no
    // point reaches, as on an empty front or with short points.
    std::vector<double> maximumValue(numberOfObjectives > 0 ? numberOfObjectives : 0, -DBL_MAX);
    for (const std::vector<double>& point : front) {
        if (point.size() > maximumValue.size()) {
            std::cout << "ERROR: MetricsUtil::getMaximumValues() with a point of more than numberOfObjectives values"
                      << std::endl;
            exit(-1);
        }
        // A NaN value never becomes the maximum, because the comparison with it fails.
        for (std::size_t j = 0; j < point.size(); ++j)
            if (point[j] > maximumValue[j]) maximumValue[j] = point[j];
    }
    return maximumValue;
}

std::vector<double> MetricsUtil::getMinimumValues(std::vector<std::vector<double>> front, int numberOfObjectives) {
    // As in getMaximumValues, DBL_MAX stays where no point has a value, and a NaN never becomes
    // the minimum.
    std::vector<double> minimumValue(numberOfObjectives > 0 ? numberOfObjectives : 0, DBL_MAX);
    for (const std::vector<double>& point : front) {
        if (point.size() > minimumValue.size()) {
            std::cout << "ERROR: MetricsUtil::getMinimumValues() with a point of more than numberOfObjectives values"
                      << std::endl;
            exit(-1);
        }
        for (std::size_t j = 0; j < point.size(); ++j)
            if (point[j] < minimumValue[j]) minimumValue[j] = point[j];
    }
    return minimumValue;
}

// Both transforms work in place on their own copy of the front: a caller that hands its front
// over (std::move) gets it back transformed without a new row per point.
std::vector<std::vector<double>> MetricsUtil::getNormalizedFront(std::vector<std::vector<double>> front,
                                                                 std::vector<double> maximumValue,
                                                                 std::vector<double> minimumValue) {
    for (std::vector<double>& point : front) {
        if (point.size() > maximumValue.size() || point.size() > minimumValue.size()) {
            std::cout << "ERROR: MetricsUtil::getNormalizedFront() with a point longer than its limits" << std::endl;
            exit(-1);
        }
        // For example, with minimum 2 and maximum 6 a value of 5 becomes (5 - 2) / 4 = 0.75;
        // values outside the limits land outside [0, 1].
        for (std::size_t j = 0; j < point.size(); ++j)
            point[j] = (point[j] - minimumValue[j]) / (maximumValue[j] - minimumValue[j]);
    }
    return front;
}

std::vector<std::vector<double>> MetricsUtil::invertedFront(std::vector<std::vector<double>> front) {
    for (std::vector<double>& point : front) {
        // A value that is not a number is dropped, so the point gets shorter.
        std::size_t kept = 0;
        for (double v : point) {
            // For example {0.25, -0.3, 1.7} becomes {0.75, 1.0, 0.0}; a NaN fails all three tests
            // and is not written.
            if (v >= 0.0 && v <= 1.0)
                point[kept++] = 1.0 - v;
            else if (v < 0.0)
                point[kept++] = 1.0;
            else if (v > 1.0)
                point[kept++] = 0.0;
        }
        point.resize(kept);
    }
    return front;
}

std::vector<std::vector<double>> MetricsUtil::readFront(std::string path) {
    std::ifstream in(path);
    if (!in) {
        std::cout << "Error trying to read Pareto Front file: " << path << std::endl;
        exit(-1);
    }
    std::vector<std::vector<double>> front;
    std::string line;
    while (std::getline(in, line)) front.push_back(parsePoint(line));
    return front;
}

NonDominatedSolutionList* MetricsUtil::readNonDominatedSolutionSet(std::string path) {
    std::ifstream in;
    openSolutionsFile(in, path);
    // The list is created only after the file has opened, so a failed open ends the process before
    // anything is allocated.
    NonDominatedSolutionList* list = new NonDominatedSolutionList();
    addSolutions(in, list);
    return list;
}

void MetricsUtil::readNonDominatedSolutionSet(std::string path, NonDominatedSolutionList* list) {
    // Checked before the file is opened, so a null list ends the process without reading.
    if (list == nullptr) {
        std::cout << "ERROR: MetricsUtil::readNonDominatedSolutionSet() with a null list" << std::endl;
        exit(-1);
    }
    std::ifstream in;
    openSolutionsFile(in, path);
    addSolutions(in, list);
}
