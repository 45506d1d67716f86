#include "optimisation/indicators/Hypervolume.h"

#include "optimisation/indicators/MetricsUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

// The slicing sweep runs one pass per distinct value of the last objective, each pass a quadratic
// filter plus a recursive call. Its result depends only on the set of points: every slab adds
// measure × (value − previous value), lowest value first, and the measure of a slab is the sweep of
// the points non-dominated in the other objectives among those reaching it. The functions below form
// exactly these terms in exactly this order from points sorted once: the slabs are visited from the
// top down, so the non-dominated set only grows and a point once dominated stays out of it.
namespace {
struct ByObjective {
    int objective;
    bool operator()(const double* a, const double* b) const { return a[objective] < b[objective]; }
};

// Callers that measure leave-one-out subsets of one sorted front pass sorted arrays: skip the sort.
void sortBy(double** points, int n, int objective) {
    ByObjective less{objective};
    if (!std::is_sorted(points, points + n, less)) std::sort(points, points + n, less);
}

// Adds the slabs lowest first: measures[i] belongs to the group of equal last values starting at i.
double sumSlabs(double** points, int n, int objective, const std::vector<double>& measures) {
    double volume = 0.0;
    double level = 0.0;
    for (int i = 0; i < n;) {
        double next = points[i][objective];
        volume = volume + measures[i] * (next - level);
        level = next;
        while (i < n && points[i][objective] == next) ++i;
    }
    return volume;
}

// Two objectives, any set of points: the measure of a slab is the largest objective 0 among the
// points whose objective 1 reaches it.
double sweep2(double** points, int n) {
    sortBy(points, n, 1);
    std::vector<double> measures(n);
    double largest = points[n - 1][0];
    for (int i = n - 1; i >= 0;) {
        double value = points[i][1];
        for (; i >= 0 && points[i][1] == value; --i)
            if (points[i][0] > largest) largest = points[i][0];
        measures[i + 1] = largest;
    }
    return sumSlabs(points, n, 1, measures);
}

// The non-dominated points of two objectives, ascending in objective 1 and so strictly descending
// in objective 0, with the running sum of their slabs. Equal points are kept once: they add no value.
class Staircase {
public:
    // Adds a point unless a step covers it; drops the steps it covers.
    void add(double x, double y) {
        auto pos = std::lower_bound(steps.begin(), steps.end(), y,
                                    [](const Step& s, double value) { return s.y < value; });
        if (pos != steps.end() && pos->x >= x) return;
        auto last = pos;
        if (last != steps.end() && last->y == y) ++last;
        auto first = pos;
        while (first != steps.begin() && (first - 1)->x <= x) --first;
        std::size_t index = first - steps.begin();
        if (first == last) {
            steps.insert(first, Step{x, y});
        } else {
            *first = Step{x, y};
            steps.erase(first + 1, last);
        }
        if (index < summedUpTo) summedUpTo = index;
    }

    // The two-objective sweep of the steps; the sums below the first changed step are kept.
    double volume() {
        sums.resize(steps.size());
        for (std::size_t i = summedUpTo; i < steps.size(); ++i) {
            double volume = i > 0 ? sums[i - 1] : 0.0;
            double level = i > 0 ? steps[i - 1].y : 0.0;
            sums[i] = volume + steps[i].x * (steps[i].y - level);
        }
        summedUpTo = steps.size();
        return sums.back();
    }

private:
    struct Step {
        double x, y;
    };
    std::vector<Step> steps;
    std::vector<double> sums;
    std::size_t summedUpTo = 0;
};

double sweep3(double** points, int n) {
    sortBy(points, n, 2);
    std::vector<double> measures(n);
    Staircase staircase;
    for (int i = n - 1; i >= 0;) {
        double value = points[i][2];
        for (; i >= 0 && points[i][2] == value; --i) staircase.add(points[i][0], points[i][1]);
        measures[i + 1] = staircase.volume();
    }
    return sumSlabs(points, n, 2, measures);
}

// a is at least b in each of the first m objectives.
bool covers(const double* a, const double* b, int m) {
    for (int i = 0; i < m; ++i)
        if (!(a[i] >= b[i])) return false;
    return true;
}

double sweep(double** points, int n, int m);

// Four or more objectives: the non-dominated set of the first m − 1 objectives is kept as points
// arrive, and each slab measures it with the sweep one objective down.
double sweepHigher(double** points, int n, int m) {
    sortBy(points, n, m - 1);
    std::vector<double> measures(n);
    std::vector<double*> nondominated;
    std::vector<double*> work;
    for (int i = n - 1; i >= 0;) {
        double value = points[i][m - 1];
        for (; i >= 0 && points[i][m - 1] == value; --i) {
            double* point = points[i];
            bool isCovered = std::any_of(nondominated.begin(), nondominated.end(),
                                         [&](const double* other) { return covers(other, point, m - 1); });
            if (isCovered) continue;
            nondominated.erase(std::remove_if(nondominated.begin(), nondominated.end(),
                                              [&](const double* other) { return covers(point, other, m - 1); }),
                               nondominated.end());
            nondominated.push_back(point);
        }
        work = nondominated;
        measures[i + 1] = sweep(work.data(), static_cast<int>(work.size()), m - 1);
    }
    return sumSlabs(points, n, m - 1, measures);
}

double sweep(double** points, int n, int m) {
    if (m == 2) return sweep2(points, n);
    if (m == 3) return sweep3(points, n);
    return sweepHigher(points, n, m);
}
}  // namespace

Hypervolume::Hypervolume() : utils(new MetricsUtil()) {}

Hypervolume::~Hypervolume() { delete utils; }

bool Hypervolume::dominates(double* point1, double* point2, int numberOfObjectives) {
    bool isBetterSomewhere = false;
    for (int i = 0; i < numberOfObjectives; ++i) {
        if (!(point1[i] >= point2[i])) return false;
        if (point1[i] > point2[i]) isBetterSomewhere = true;
    }
    return isBetterSomewhere;
}

void Hypervolume::swap(double** points, int i, int j) {
    double* kept = points[i];
    points[i] = points[j];
    points[j] = kept;
}

int Hypervolume::filterNondominatedSet(double** points, int n, int numberOfObjectives) {
    int i = 0;
    while (i < n) {
        int j = i + 1;
        while (j < n) {
            if (dominates(points[i], points[j], numberOfObjectives)) {
                n--;
                swap(points, j, n);
            } else if (dominates(points[j], points[i], numberOfObjectives)) {
                n--;
                swap(points, i, n);
                j = i + 1;
            } else {
                j++;
            }
        }
        i++;
    }
    return n;
}

double Hypervolume::surfaceUnchangedTo(double** points, int n, int objective) {
    if (n < 1) {
        std::cout << "run-time error" << std::endl;
        exit(-1);
    }
    double minValue = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i)
        if (points[i][objective] < minValue) minValue = points[i][objective];
    return minValue;
}

int Hypervolume::reduceNondominatedSet(double** points, int n, int objective, double threshold) {
    int i = 0;
    while (i < n) {
        if (points[i][objective] <= threshold) {
            n--;
            swap(points, i, n);
        } else {
            i++;
        }
    }
    return n;
}

double Hypervolume::calculateHypervolume(double** points, int n, int numberOfObjectives) {
    if (n < 1) return 0.0;
    if (numberOfObjectives < 2) {
        std::cout << "ERROR: Hypervolume::calculateHypervolume() with fewer than two objectives" << std::endl;
        exit(-1);
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < numberOfObjectives; ++j)
            if (std::isnan(points[i][j])) {
                std::cout << "ERROR: Hypervolume::calculateHypervolume() with a value that is not a number"
                          << std::endl;
                exit(-1);
            }
    return sweep(points, n, numberOfObjectives);
}

double** Hypervolume::mergeFronts(double** front1, int size1, double** front2, int size2, int numberOfObjectives) {
    double** merged = new double*[size1 + size2];
    for (int i = 0; i < size1 + size2; ++i) {
        const double* source = i < size1 ? front1[i] : front2[i - size1];
        merged[i] = new double[numberOfObjectives];
        std::copy(source, source + numberOfObjectives, merged[i]);
    }
    return merged;
}

double Hypervolume::hypervolume(std::vector<std::vector<double>> front,
                                std::vector<std::vector<double>> referenceFront, int numberOfObjectives) {
    if (referenceFront.empty()) {
        std::cout << "ERROR: Hypervolume::hypervolume() with an empty reference front" << std::endl;
        exit(-1);
    }
    for (const std::vector<double>& point : front)
        if (point.size() != static_cast<std::size_t>(numberOfObjectives)) {
            std::cout << "ERROR: Hypervolume::hypervolume() with a point that does not hold numberOfObjectives values"
                      << std::endl;
            exit(-1);
        }
    std::vector<double> maximumValues = utils->getMaximumValues(referenceFront, numberOfObjectives);
    std::vector<double> minimumValues = utils->getMinimumValues(referenceFront, numberOfObjectives);
    for (int j = 0; j < numberOfObjectives; ++j) {
        double range = maximumValues[j] - minimumValues[j];
        if (!(range > 0.0) || std::isinf(range)) {
            std::cout << "ERROR: Hypervolume::hypervolume() with a reference front of zero or infinite range"
                      << std::endl;
            exit(-1);
        }
    }
    std::vector<std::vector<double>> normalizedFront = utils->getNormalizedFront(front, maximumValues, minimumValues);
    std::vector<std::vector<double>> invertedFront = utils->invertedFront(normalizedFront);

    // A point that held NaN came back short from the inversion and is left out. The rows stay in
    // invertedFront: the sweep only rearranges pointers to them.
    std::vector<double*> points;
    for (std::vector<double>& point : invertedFront)
        if (point.size() == static_cast<std::size_t>(numberOfObjectives)) points.push_back(point.data());
    return calculateHypervolume(points.data(), static_cast<int>(points.size()), numberOfObjectives);
}
