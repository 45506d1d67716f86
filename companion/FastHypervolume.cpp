#include <FastHypervolume.h>

#include <Solution.h>
#include <SolutionSet.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <map>
#include <memory_resource>
#include <vector>

// Each member's share is measured directly, never as the difference of two whole volumes: a sort in
// two objectives, a sweep along the third objective in three, and box minus covered part beyond.
// A point dominated by exactly one other point takes from that point's share; the sweeps leave such
// points out, so their one dominator alone is measured the long way.

namespace {
using Points = std::vector<const double*>;
constexpr double infinity = std::numeric_limits<double>::infinity();

bool weaklyDominates(const double* a, const double* b, int m) {
    for (int k = 0; k < m; ++k) {
        if (!(a[k] <= b[k])) {
            return false;
        }
    }
    return true;
}

double boxVolume(const double* p, const double* reference, int m) {
    double volume = 1.0;
    for (int k = 0; k < m; ++k) {
        volume *= reference[k] - p[k];
    }
    return volume;
}

// The points no other point weakly dominates, one of each set of copies.
Points nondominated(const Points& points, int m) {
    Points kept;
    for (const double* p : points) {
        if (std::any_of(kept.begin(), kept.end(), [p, m](const double* q) { return weaklyDominates(q, p, m); })) {
            continue;
        }
        kept.erase(std::remove_if(kept.begin(), kept.end(), [p, m](const double* q) { return weaklyDominates(p, q, m); }),
                   kept.end());
        kept.push_back(p);
    }
    return kept;
}

double hypervolume(Points points, const double* reference, int m);

// The part of p's box that the other points cover: the volume of the others raised to p.
double coveredPart(const double* p, const Points& others, const double* reference, int m) {
    if (others.empty()) {
        return 0.0;
    }
    std::vector<double> values(others.size() * m);
    Points limited(others.size());
    for (std::size_t j = 0; j < others.size(); ++j) {
        double* row = &values[j * m];
        for (int k = 0; k < m; ++k) {
            row[k] = std::max(p[k], others[j][k]);
        }
        limited[j] = row;
    }
    return hypervolume(nondominated(limited, m), reference, m);
}

double exclusiveVolume(const double* p, const Points& others, const double* reference, int m) {
    return boxVolume(p, reference, m) - coveredPart(p, others, reference, m);
}

double hypervolume2(Points points, const double* reference) {
    std::sort(points.begin(), points.end(),
              [](const double* a, const double* b) { return a[0] < b[0] || (a[0] == b[0] && a[1] < b[1]); });
    double area = 0.0;
    double ceiling = reference[1];
    for (const double* p : points) {
        if (p[1] < ceiling) {
            area += (reference[0] - p[0]) * (ceiling - p[1]);
            ceiling = p[1];
        }
    }
    return area;
}

// Sweeps the third objective upward over the staircase of the first two (x rising, y falling). No
// sentinels: it also serves sets with infinite values.
double hypervolume3(Points points, const double* reference) {
    std::sort(points.begin(), points.end(), [](const double* a, const double* b) { return a[2] < b[2]; });
    std::map<double, double> staircase;
    double area = 0.0;
    double volume = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double* p = points[i];
        const auto right = staircase.lower_bound(p[0]);
        const double top = right == staircase.begin() ? reference[1] : std::prev(right)->second;
        const bool isCovered =
            top <= p[1] || (right != staircase.end() && right->first == p[0] && right->second <= p[1]);
        if (!isCovered) {
            double from = p[0];
            double ceiling = top;
            auto next = right;
            for (; next != staircase.end() && next->second >= p[1]; ++next) {
                area += (next->first - from) * (ceiling - p[1]);
                from = next->first;
                ceiling = next->second;
            }
            area += ((next == staircase.end() ? reference[0] : next->first) - from) * (ceiling - p[1]);
            staircase.emplace_hint(staircase.erase(right, next), p[0], p[1]);
        }
        const double nextLevel = i + 1 < points.size() ? points[i + 1][2] : reference[2];
        volume += area * (nextLevel - p[2]);
    }
    return volume;
}

// Beyond three objectives: with the points by falling last objective, each point adds its slab from
// its last value up, times what it alone covers among the points after it (which all reach into
// that slab) in the other objectives.
double hypervolumeBySlices(Points points, const double* reference, int m) {
    points = nondominated(points, m);
    std::sort(points.begin(), points.end(), [m](const double* a, const double* b) { return a[m - 1] > b[m - 1]; });
    double volume = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Points later(points.begin() + i + 1, points.end());
        volume += (reference[m - 1] - points[i][m - 1]) * exclusiveVolume(points[i], later, reference, m - 1);
    }
    return volume;
}

double hypervolume(Points points, const double* reference, int m) {
    if (points.empty()) {
        return 0.0;
    }
    switch (m) {
    case 1: {
        double best = reference[0];
        for (const double* p : points) {
            best = std::min(best, p[0]);
        }
        return reference[0] - best;
    }
    case 2:
        return hypervolume2(std::move(points), reference);
    case 3:
        return hypervolume3(std::move(points), reference);
    default:
        return hypervolumeBySlices(std::move(points), reference, m);
    }
}

// Two objectives, distinct points sorted by (x, y): a point on the staircase owns the box up to its
// neighbours.
void sweep2(const Points& sorted, const double* reference, std::vector<double>& share,
            std::vector<char>& isDominated) {
    std::vector<int> stairs;
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i) {
        if (!stairs.empty() && sorted[stairs.back()][1] <= sorted[i][1]) {
            isDominated[i] = 1;
            continue;
        }
        stairs.push_back(i);
    }
    for (std::size_t s = 0; s < stairs.size(); ++s) {
        const double* p = sorted[stairs[s]];
        const double above = s > 0 ? sorted[stairs[s - 1]][1] : reference[1];
        const double right = s + 1 < stairs.size() ? sorted[stairs[s + 1]][0] : reference[0];
        share[stairs[s]] = (right - p[0]) * (above - p[1]);
    }
}

// Part of a point's region in the plane of the first two objectives, open since height `since` in
// the third: x from left to right, y from the point's own y to top.
struct Strip {
    double left, right, top, since;
};

// Three objectives, distinct points sorted by (z, y, x), swept by rising z. The points not covered
// in the plane form a staircase (x rising, y falling). Each one's region in the plane that no
// other point covers is a row of strips, left to right with falling tops; a strip pays its area
// times the height it stayed open into the share when part of it closes. A new point closes the
// strips of the points it covers in the plane, the right end of its left neighbour's row and the
// tops of its right neighbour's, and opens its own row between the points it covered.
void sweep3(const Points& sorted, const double* reference, std::vector<double>& share,
            std::vector<char>& isDominated) {
    const int n = static_cast<int>(sorted.size());
    const int leftEnd = n;
    const int rightEnd = n + 1;
    std::vector<double> x(n + 2), y(n + 2);
    for (int i = 0; i < n; ++i) {
        x[i] = sorted[i][0];
        y[i] = sorted[i][1];
    }
    x[leftEnd] = -infinity;
    y[leftEnd] = reference[1];
    x[rightEnd] = reference[0];
    y[rightEnd] = -infinity;
    // Each point's strips lie together: its row only shrinks, so 2n slots always suffice.
    std::vector<Strip> strips;
    strips.reserve(2 * n);
    std::vector<int> first(n), last(n);

    double buffer[1024];
    std::pmr::monotonic_buffer_resource pool(buffer, sizeof buffer);
    std::pmr::map<double, int> staircase(&pool);
    staircase.emplace(x[leftEnd], leftEnd);
    staircase.emplace(x[rightEnd], rightEnd);
    auto close = [&](int owner, const Strip& s, double z) {
        share[owner] += (s.right - s.left) * (s.top - y[owner]) * (z - s.since);
    };

    for (int i = 0; i < n; ++i) {
        const double px = x[i], py = y[i], pz = sorted[i][2];
        auto right = staircase.lower_bound(px);
        const int a = std::prev(right)->second;
        if (y[a] <= py || (right->first == px && y[right->second] <= py)) {
            isDominated[i] = 1;
            continue;
        }
        first[i] = static_cast<int>(strips.size());
        double from = px;
        double top = y[a];
        auto next = right;
        for (; y[next->second] >= py; ++next) {
            const int q = next->second;
            if (x[q] > from) {
                strips.push_back({from, x[q], top, pz});
            }
            for (int s = first[q]; s < last[q]; ++s) {
                close(q, strips[s], pz);
            }
            from = x[q];
            top = y[q];
        }
        const int b = next->second;
        if (top > py) {
            strips.push_back({from, x[b], top, pz});
        }
        last[i] = static_cast<int>(strips.size());

        if (a != leftEnd) {
            int& end = last[a];
            while (end > first[a] && strips[end - 1].left >= px) {
                close(a, strips[--end], pz);
            }
            if (end > first[a] && strips[end - 1].right > px) {
                Strip& s = strips[end - 1];
                share[a] += (s.right - px) * (s.top - y[a]) * (pz - s.since);
                s.right = px;
            }
        }
        if (b != rightEnd) {
            const int begin = first[b];
            int end = begin;
            while (end < last[b] && strips[end].top > py) {
                ++end;
            }
            if (end - begin == 1) {
                Strip& s = strips[begin];
                share[b] += (s.right - s.left) * (s.top - py) * (pz - s.since);
                s.top = py;
            } else if (end - begin > 1) {
                // Several strips lose their tops: close them and open one in their place, so that a
                // row never holds more strips than it was opened with.
                for (int s = begin; s < end; ++s) {
                    close(b, strips[s], pz);
                }
                strips[end - 1] = {strips[begin].left, strips[end - 1].right, py, pz};
                first[b] = end - 1;
            }
        }
        staircase.emplace_hint(staircase.erase(right, next), px, i);
    }
    for (const auto& [key, owner] : staircase) {
        if (owner < n) {
            for (int s = first[owner]; s < last[owner]; ++s) {
                close(owner, strips[s], reference[2]);
            }
        }
    }
}

// Sort order of the sweeps: (x, y) in two objectives, (z, y, x) in three, lexicographic beyond.
bool precedes(const double* a, const double* b, int m) {
    if (m == 3) {
        return a[2] < b[2] || (a[2] == b[2] && (a[1] < b[1] || (a[1] == b[1] && a[0] < b[0])));
    }
    return std::lexicographical_compare(a, a + m, b, b + m);
}

bool isEqual(const double* a, const double* b, int m) {
    return std::equal(a, a + m, b);
}

bool isInside(const double* p, const double* reference, int m) {
    for (int k = 0; k < m; ++k) {
        if (!(p[k] < reference[k])) {
            return false;
        }
    }
    return true;
}

// Exclusive hypervolume contribution of each point against the reference point. A point not
// strictly inside the reference box gets 0 and covers nothing for the others.
std::vector<double> contributions(const Points& points, const double* reference, int m) {
    std::vector<double> result(points.size(), 0.0);
    if (m < 1) {
        return result;
    }
    std::vector<int> inside;
    bool isFinite = true;
    for (int k = 0; k < m; ++k) {
        isFinite = isFinite && std::isfinite(reference[k]);
    }
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (isInside(points[i], reference, m)) {
            inside.push_back(i);
            isFinite = isFinite && std::all_of(points[i], points[i] + m, [](double v) { return std::isfinite(v); });
        }
    }
    std::sort(inside.begin(), inside.end(), [&points, m](int a, int b) { return precedes(points[a], points[b], m); });

    // One entry per distinct point; copies share nothing, but still cover the others' boxes.
    Points distinct;
    std::vector<int> copies;
    std::vector<int> entryOf(points.size(), -1);
    for (int i : inside) {
        if (distinct.empty() || !isEqual(distinct.back(), points[i], m)) {
            distinct.push_back(points[i]);
            copies.push_back(0);
        }
        ++copies.back();
        entryOf[i] = static_cast<int>(distinct.size()) - 1;
    }
    const int u = static_cast<int>(distinct.size());
    std::vector<double> share(u, 0.0);
    std::vector<char> isDominated(u, 0);
    auto othersThan = [&distinct](int p) {
        Points others(distinct);
        others.erase(others.begin() + p);
        return others;
    };

    if (isFinite && (m == 2 || m == 3)) {
        if (m == 2) {
            sweep2(distinct, reference, share, isDominated);
        } else {
            sweep3(distinct, reference, share, isDominated);
        }
        std::vector<char> isMeasuredAgain(u, 0);
        for (int q = 0; q < u; ++q) {
            if (!isDominated[q]) {
                continue;
            }
            int dominators = 0;
            int dominator = -1;
            for (int j = 0; j < u && dominators < 2; ++j) {
                if (j != q && weaklyDominates(distinct[j], distinct[q], m)) {
                    ++dominators;
                    dominator = j;
                }
            }
            if (dominators == 1) {
                isMeasuredAgain[dominator] = 1;
            }
        }
        for (int p = 0; p < u; ++p) {
            if (isMeasuredAgain[p] && copies[p] == 1) {
                share[p] = exclusiveVolume(distinct[p], othersThan(p), reference, m);
            }
        }
    } else {
        for (int p = 0; p < u; ++p) {
            for (int j = 0; j < u && !isDominated[p]; ++j) {
                isDominated[p] = j != p && weaklyDominates(distinct[j], distinct[p], m);
            }
            if (!isDominated[p] && copies[p] == 1) {
                share[p] = exclusiveVolume(distinct[p], othersThan(p), reference, m);
            }
        }
    }

    for (int i : inside) {
        const int e = entryOf[i];
        // Rounding may leave a point with no share a tiny negative one; NaN (infinite boxes) counts as 0.
        result[i] = isDominated[e] || copies[e] > 1 ? 0.0 : std::max(0.0, share[e]);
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
    std::vector<double> values(static_cast<std::size_t>(n) * m);
    Points points(n);
    std::vector<double> reference(m, std::numeric_limits<double>::lowest());
    for (int i = 0; i < n; ++i) {
        const ObjectiveValues objectives = set->get(i)->getObjectives();
        double* row = values.data() + static_cast<std::size_t>(i) * m;
        std::copy(objectives.begin(), objectives.begin() + m, row);
        points[i] = row;
        for (int k = 0; k < m; ++k) {
            reference[k] = std::max(reference[k], row[k]);
        }
    }
    for (int k = 0; k < m; ++k) {
        reference[k] += offset;
    }
    const std::vector<double> result = contributions(points, reference.data(), m);
    for (int i = 0; i < n; ++i) {
        set->get(i)->setCrowdingDistance(result[i]);
    }
}
