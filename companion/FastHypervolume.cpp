#include <FastHypervolume.h>

#include <Solution.h>
#include <SolutionSet.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {
using Point = std::vector<double>;

// Points strictly inside the reference box, first objectives only.
std::vector<const Point*> inside(const std::vector<const Point*>& points, const Point& reference, int m) {
    std::vector<const Point*> kept;
    for (const Point* p : points) {
        bool isInside = true;
        for (int k = 0; k < m; ++k) {
            isInside = isInside && (*p)[k] < reference[k];
        }
        if (isInside) {
            kept.push_back(p);
        }
    }
    return kept;
}

double volume(std::vector<const Point*> points, const Point& reference, int m) {
    points = inside(points, reference, m);
    if (points.empty() || m == 0) {
        return 0.0;
    }
    if (m == 1) {
        double best = reference[0];
        for (const Point* p : points) {
            best = std::min(best, (*p)[0]);
        }
        return reference[0] - best;
    }
    if (m == 2) {
        std::sort(points.begin(), points.end(), [](const Point* a, const Point* b) {
            return (*a)[0] < (*b)[0] || ((*a)[0] == (*b)[0] && (*a)[1] < (*b)[1]);
        });
        double area = 0.0;
        double lowest = reference[1];
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double x = (*points[i])[0];
            lowest = std::min(lowest, (*points[i])[1]);
            const double nextX = i + 1 < points.size() ? (*points[i + 1])[0] : reference[0];
            area += (nextX - x) * (reference[1] - lowest);
        }
        return area;
    }
    // Slices between consecutive values of the last objective.
    const int last = m - 1;
    std::sort(points.begin(), points.end(), [last](const Point* a, const Point* b) { return (*a)[last] < (*b)[last]; });
    double total = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double next = i + 1 < points.size() ? (*points[i + 1])[last] : reference[last];
        const double height = next - (*points[i])[last];
        if (height > 0.0) {
            const std::vector<const Point*> below(points.begin(), points.begin() + i + 1);
            total += volume(below, reference, m - 1) * height;
        }
    }
    return total;
}

std::vector<double> contributions2(const std::vector<Point>& points, const Point& reference) {
    const std::size_t n = points.size();
    std::vector<double> result(n, 0.0);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < n; ++i) {
        if (points[i][0] < reference[0] && points[i][1] < reference[1]) {
            order.push_back(i);
        }
    }
    std::sort(order.begin(), order.end(), [&points](std::size_t a, std::size_t b) {
        return points[a][0] < points[b][0] || (points[a][0] == points[b][0] && points[a][1] < points[b][1]);
    });
    // The staircase of non-dominated points, first objective rising and second falling.
    std::vector<std::size_t> stairs;
    std::vector<bool> isDuplicated;
    for (std::size_t i : order) {
        if (!stairs.empty()) {
            const Point& previous = points[stairs.back()];
            if (previous[1] <= points[i][1]) {
                if (previous == points[i]) {
                    isDuplicated.back() = true;
                }
                continue;  // dominated, or a copy: contributes nothing
            }
        }
        stairs.push_back(i);
        isDuplicated.push_back(false);
    }
    for (std::size_t s = 0; s < stairs.size(); ++s) {
        if (isDuplicated[s]) {
            continue;
        }
        const Point& p = points[stairs[s]];
        const double above = s > 0 ? points[stairs[s - 1]][1] : reference[1];
        const double right = s + 1 < stairs.size() ? points[stairs[s + 1]][0] : reference[0];
        result[stairs[s]] = (right - p[0]) * (above - p[1]);
    }
    return result;
}

std::vector<double> contributions(const std::vector<Point>& points, const Point& reference) {
    const int m = static_cast<int>(reference.size());
    if (m == 2) {
        return contributions2(points, reference);
    }
    std::vector<const Point*> all;
    for (const Point& p : points) {
        all.push_back(&p);
    }
    const double total = volume(all, reference, m);
    std::vector<double> result(points.size(), 0.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::vector<const Point*> others;
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (j != i) {
                others.push_back(&points[j]);
            }
        }
        result[i] = std::max(0.0, total - volume(others, reference, m));
    }
    return result;
}
}  // namespace

FastHypervolume::FastHypervolume() : offset(0.0) {}

FastHypervolume::FastHypervolume(double offset) : offset(offset) {}

void FastHypervolume::computeHVContributions(SolutionSet* set) {
    const int n = set->size();
    if (n == 0) {
        return;
    }
    int m = set->get(0)->getNumberOfObjectives();
    for (int i = 1; i < n; ++i) {
        m = std::min(m, set->get(i)->getNumberOfObjectives());
    }
    std::vector<Point> points(n);
    Point reference(m, std::numeric_limits<double>::lowest());
    for (int i = 0; i < n; ++i) {
        const std::vector<double>& objectives = set->get(i)->getObjectives();
        points[i].assign(objectives.begin(), objectives.begin() + m);
        for (int k = 0; k < m; ++k) {
            reference[k] = std::max(reference[k], points[i][k]);
        }
    }
    for (int k = 0; k < m; ++k) {
        reference[k] += offset;
    }
    const std::vector<double> result = contributions(points, reference);
    for (int i = 0; i < n; ++i) {
        set->get(i)->setCrowdingDistance(result[i]);
    }
}
