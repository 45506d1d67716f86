#include "optimisation/indicators/Hypervolume.h"

#include "optimisation/indicators/MetricsUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>

// The slicing sweep runs one pass per distinct value of the last objective, each pass a quadratic
// filter plus a recursive call. Its result depends only on the set of points: every slab adds
// measure × (value − previous value), lowest value first, and the measure of a slab is the sweep of
// the points non-dominated in the other objectives among those reaching it. Up to four objectives the
// functions below form exactly these terms in exactly this order from points sorted once: the slabs
// are visited from the top down, so the non-dominated set only grows and a point once dominated stays
// out of it. Two things regroup the same sum instead: in three objectives from
// Hypervolume::dimensionSweepFrom points on, where the staircase of a slab grows long,
// DimensionSweep3; from five objectives on, where measuring that set again for every slab costs
// too much, ExclusiveSlicer (see there).
namespace {
struct ByObjective {
    int objective;
    bool operator()(const double* a, const double* b) const { return a[objective] < b[objective]; }
};

void sortBy(double** points, int n, int objective) {
    ByObjective less{objective};
    if (!std::is_sorted(points, points + n, less)) std::sort(points, points + n, less);
}

// A slab of the sweep: a distinct value of the swept objective and the measure of the points reaching it.
struct Slab {
    double value, measure;
};

// Adds the first count slabs lowest first; they are found from the top down. Each term waits for
// the one before, and this loop is most of a two-objective measure: kept out of line, the sum stays
// in a register, where inlined into calculateHypervolume GCC kept it on the stack and took twice as long.
[[gnu::noinline]] double sumSlabs(const std::vector<Slab>& slabs, int count) {
    double volume = 0.0;
    double level = 0.0;
    for (int i = count - 1; i >= 0; --i) {
        volume = volume + slabs[i].measure * (slabs[i].value - level);
        level = slabs[i].value;
    }
    return volume;
}

// The non-dominated points of two objectives, ascending in objective 1 and so strictly descending
// in objective 0, with the running sum of their slabs. Equal points are kept once: they add no value.
class Staircase {
public:
    void clear() {
        steps.clear();
        summedUpTo = 0;
    }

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

// a is at least b in each of the first m objectives.
bool covers(const double* a, const double* b, int m) {
    for (int i = 0; i < m; ++i)
        if (!(a[i] >= b[i])) return false;
    return true;
}

// Orders points by one objective, highest first, and equal ones by the others from objective 0, so
// that a point comes after every point that is at least as large in all objectives.
struct DescendingFrom {
    int lead;
    bool operator()(const double* a, const double* b) const {
        if (a[lead] != b[lead]) return a[lead] > b[lead];
        for (int i = 0; i < lead; ++i)
            if (a[i] != b[i]) return a[i] > b[i];
        return false;
    }
};

double box(const double* point, int m) {
    double volume = point[0];
    for (int i = 1; i < m; ++i) volume *= point[i];
    return volume;
}

// Five or more objectives. Summed by parts, the sweep's slabs become one term per point: taking the
// points from the highest last objective down, each adds its last objective times its exclusive
// contribution, in the other objectives, to the points taken before it. That contribution is the
// point's box less the volume of the earlier points limited to the box (each one's minimum with the
// point), of which only the non-dominated ones count; it is measured the same way one objective
// down, and in three objectives by a staircase sweep. Both identities are exact in any sign, so a
// value below zero counts as it does in the sweep; only the rounding differs.
class ExclusiveSlicer {
public:
    explicit ExclusiveSlicer(int m) : levels(m + 1) {}

    // rows: k packed points of m values, ordered by DescendingFrom{m − 1}.
    double volume(const double* rows, int k, int m) {
        if (m == 3) return volume3(rows, k);
        if (k == 1) return box(rows, m);
        int rest = m - 1;
        Level& level = levels[m];
        level.earlier.clear();
        double total = 0.0;
        for (int i = 0; i < k; ++i) {
            const double* point = rows + static_cast<std::size_t>(i) * m;
            // An earlier point at least as large in every other objective leaves nothing exclusive.
            bool isCovered = std::any_of(level.earlier.begin(), level.earlier.end(),
                                         [&](const double* other) { return covers(other, point, rest); });
            if (isCovered) continue;
            double exclusive = box(point, rest);
            int limitedCount = limitEarlierTo(level, point, rest);
            if (limitedCount > 0) exclusive -= volume(level.packed.data(), limitedCount, rest);
            total += exclusive * point[rest];
            level.earlier.erase(std::remove_if(level.earlier.begin(), level.earlier.end(),
                                               [&](const double* other) { return covers(point, other, rest); }),
                                level.earlier.end());
            level.earlier.push_back(point);
        }
        return total;
    }

private:
    struct Level {
        std::vector<const double*> earlier;  // non-dominated in the first m − 1 objectives
        std::vector<double> limit;           // one limited point
        std::vector<double> kept;            // the non-dominated limited points, packed
        std::vector<const double*> order;
        std::vector<double> packed;          // the same, ordered for the level below
    };

    // Packs the non-dominated minima of the earlier points with point into level.packed and returns
    // their count. Most limited points are dominated: the newest earlier points, nearest the point in
    // the sorted order, come first, and a kept point that a later one covers is dropped.
    int limitEarlierTo(Level& level, const double* point, int m) {
        level.limit.resize(m);
        level.kept.clear();
        int keptCount = 0;
        for (auto other = level.earlier.rbegin(); other != level.earlier.rend(); ++other) {
            double* limit = level.limit.data();
            for (int i = 0; i < m; ++i) limit[i] = std::min((*other)[i], point[i]);
            bool isDominated = false;
            for (int j = 0; j < keptCount && !isDominated; ++j)
                isDominated = covers(level.kept.data() + static_cast<std::size_t>(j) * m, limit, m);
            if (isDominated) continue;
            int stays = 0;
            for (int j = 0; j < keptCount; ++j) {
                double* kept = level.kept.data() + static_cast<std::size_t>(j) * m;
                if (covers(limit, kept, m)) continue;
                if (stays != j) std::copy(kept, kept + m, level.kept.data() + static_cast<std::size_t>(stays) * m);
                ++stays;
            }
            keptCount = stays + 1;
            level.kept.resize(static_cast<std::size_t>(stays) * m);
            level.kept.insert(level.kept.end(), limit, limit + m);
        }
        level.order.resize(keptCount);
        for (int j = 0; j < keptCount; ++j) level.order[j] = level.kept.data() + static_cast<std::size_t>(j) * m;
        std::sort(level.order.begin(), level.order.end(), DescendingFrom{m - 1});
        level.packed.resize(level.kept.size());
        for (int j = 0; j < keptCount; ++j)
            std::copy(level.order[j], level.order[j] + m, level.packed.data() + static_cast<std::size_t>(j) * m);
        return keptCount;
    }

    // Three objectives: each point's exclusive area against the staircase of the earlier points,
    // summed in strips between the steps it covers. The staircase runs up objective 1 and down
    // objective 0; where a neighbouring step is missing, the edge lies at 0, where the sweep starts.
    double volume3(const double* rows, int k) {
        steps.clear();
        double volume = 0.0;
        for (int i = 0; i < k; ++i) {
            const double* point = rows + static_cast<std::size_t>(i) * 3;
            double x = point[0], y = point[1];
            auto pos = std::lower_bound(steps.begin(), steps.end(), y,
                                        [](const Step& s, double value) { return s.y < value; });
            if (pos != steps.end() && pos->x >= x) continue;
            auto last = pos;
            if (last != steps.end() && last->y == y) ++last;
            auto first = pos;
            while (first != steps.begin() && (first - 1)->x <= x) --first;
            double below = first != steps.begin() ? (first - 1)->y : 0.0;
            double area = 0.0;
            for (auto step = first; step != last; ++step) {
                area += (x - step->x) * (step->y - below);
                below = step->y;
            }
            area += (x - (last != steps.end() ? last->x : 0.0)) * (y - below);
            volume += area * point[2];
            if (first == last) {
                steps.insert(first, Step{x, y});
            } else {
                *first = Step{x, y};
                steps.erase(first + 1, last);
            }
        }
        return volume;
    }

    struct Step {
        double x, y;
    };
    std::vector<Level> levels;  // by number of objectives; a level's buffers outlive the calls below it
    std::vector<Step> steps;
};

double sliceExclusively(double** points, int n, int m) {
    std::vector<const double*> order(points, points + n);
    std::sort(order.begin(), order.end(), DescendingFrom{m - 1});
    std::vector<double> packed(static_cast<std::size_t>(n) * m);
    for (int i = 0; i < n; ++i) std::copy(order[i], order[i] + m, packed.data() + static_cast<std::size_t>(i) * m);
    return ExclusiveSlicer(m).volume(packed.data(), n, m);
}

// Three objectives from a few thousand points on: the dimension sweep of the literature, in
// O(n log n). The points are taken from the highest objective 2 down; the staircase of those taken,
// non-dominated in objectives 0 and 1, runs up objective 1 and down objective 0, and each point adds
// objective 2 times its exclusive area against it, summed in strips between the steps it covers
// (those leave the staircase). The staircase is a linked list over the points' ranks in objective 1,
// and a set of the ranks on it, a bit per rank and a bit per word above, finds where a point enters
// in a few word operations. Every point enters and leaves once, so the work is that of the two
// sorts, done by radix on the values' bits. Values must be finite and at least 0 (calculateHypervolume
// gives others to the sweep): a point then adds exactly what it dominates beyond the points above
// it, and only the rounding differs from the sweep's sum.
class DimensionSweep3 {
public:
    double volume(double** points, int n) {
        // Nodes 1 .. n are the points in ascending objective 1. Two sentinels close the staircase:
        // node 0 (objective 0 = +inf, objective 1 = 0) comes before every step and reaches beyond
        // every point in objective 0, so a walk down the staircase stops at it and it never leaves;
        // node n + 1 (objective 0 = 0, objective 1 = +inf) comes after every step, so every search
        // finds a step, and a point with 0 in objective 0 finds itself covered.
        std::vector<Keyed> byY(n), byZ(n), buffer(n);
        for (int i = 0; i < n; ++i) byY[i] = Keyed{keyOf(points[i][1]), static_cast<std::uint64_t>(i)};
        radixSort(byY, buffer);
        int end = n + 1;
        x.resize(n + 2);
        y.resize(n + 2);
        previous.resize(n + 2);
        next.resize(n + 2);
        for (int node = 1; node <= n; ++node) {
            const double* point = points[byY[node - 1].payload];
            x[node] = point[0];
            y[node] = point[1];
            byZ[node - 1] = Keyed{keyOf(point[2]), static_cast<std::uint64_t>(node)};
        }
        radixSort(byZ, buffer);
        x[0] = std::numeric_limits<double>::infinity();
        y[0] = 0.0;
        x[end] = 0.0;
        y[end] = std::numeric_limits<double>::infinity();
        next[0] = end;
        previous[end] = 0;
        onStaircase.reset(n + 2);
        onStaircase.insert(end);

        double volume = 0.0;
        for (auto entry = byZ.rbegin(); entry != byZ.rend(); ++entry) {
            double z = valueOf(entry->key);
            if (z == 0.0) break;  // this point and all after it add nothing
            int node = static_cast<int>(entry->payload);
            double px = x[node], py = y[node];
            // The first step from the point's node on reaches py. A step of equal objective 1 before
            // the node is not looked at: if it covers the point, the walk below reaches it through
            // steps of that same objective 1 only, so the point enters adding nothing.
            int above = onStaircase.next(node);
            if (x[above] >= px) continue;  // it covers the point
            // A step of equal objective 1 is covered by the point and leaves; the strip above it is empty.
            int right = y[above] == py ? next[above] : above;
            double upper = py;
            double width = px - x[right];
            double area = 0.0;
            int step = previous[right];
            for (; x[step] <= px; step = previous[step]) {
                area += width * (upper - y[step]);
                upper = y[step];
                width = px - x[step];
                onStaircase.erase(step);
            }
            area += width * (upper - y[step]);
            next[step] = node;
            previous[node] = step;
            next[node] = right;
            previous[right] = node;
            onStaircase.insert(node);
            volume += area * z;
        }
        return volume;
    }

private:
    struct Keyed {
        std::uint64_t key, payload;
    };

    // The bits of a value at least 0 order as the value; -0 is taken as 0.
    static std::uint64_t keyOf(double value) {
        value += 0.0;
        std::uint64_t key;
        std::memcpy(&key, &value, sizeof key);
        return key;
    }
    static double valueOf(std::uint64_t key) {
        double value;
        std::memcpy(&value, &key, sizeof value);
        return value;
    }

    // Ascending by key, stable: six passes of 11 bits, counted in one pass; a digit that every key
    // shares is skipped.
    static void radixSort(std::vector<Keyed>& keyed, std::vector<Keyed>& buffer) {
        constexpr int bits = 11, radix = 1 << bits, passes = (64 + bits - 1) / bits;
        std::vector<std::uint32_t> counts(static_cast<std::size_t>(radix) * passes, 0);
        for (const Keyed& k : keyed)
            for (int pass = 0; pass < passes; ++pass) ++counts[pass * radix + ((k.key >> (pass * bits)) & (radix - 1))];
        for (int pass = 0; pass < passes; ++pass) {
            std::uint32_t* count = counts.data() + pass * radix;
            if (count[(keyed[0].key >> (pass * bits)) & (radix - 1)] == keyed.size()) continue;
            std::uint32_t start = 0;
            for (int digit = 0; digit < radix; ++digit) {
                std::uint32_t c = count[digit];
                count[digit] = start;
                start += c;
            }
            for (const Keyed& k : keyed) buffer[count[(k.key >> (pass * bits)) & (radix - 1)]++] = k;
            keyed.swap(buffer);
        }
    }

    // The nodes on the staircase: a bit per node, and above it a bit per word of the level below.
    class NodeSet {
    public:
        void reset(int size) {
            levels.clear();
            std::size_t words = static_cast<std::size_t>(size);
            do {
                words = (words + 63) / 64;
                levels.emplace_back(words, 0);
            } while (words > 1);
        }
        void insert(int node) {
            std::size_t i = static_cast<std::size_t>(node);
            for (std::vector<std::uint64_t>& level : levels) {
                std::uint64_t& word = level[i / 64];
                bool wasEmpty = word == 0;
                word |= std::uint64_t{1} << (i % 64);
                if (!wasEmpty) return;
                i /= 64;
            }
        }
        void erase(int node) {
            std::size_t i = static_cast<std::size_t>(node);
            for (std::vector<std::uint64_t>& level : levels) {
                std::uint64_t& word = level[i / 64];
                word &= ~(std::uint64_t{1} << (i % 64));
                if (word != 0) return;
                i /= 64;
            }
        }
        // The smallest node from `from` on; the set holds one above every node asked for.
        int next(int from) const {
            std::size_t i = static_cast<std::size_t>(from);
            std::size_t level = 0;
            for (;; ++level) {
                const std::vector<std::uint64_t>& words = levels[level];
                std::size_t word = i / 64;
                std::uint64_t bits = word < words.size() ? words[word] & (~std::uint64_t{0} << (i % 64)) : 0;
                if (bits != 0) {
                    i = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
                    break;
                }
                i = word + 1;
            }
            while (level-- > 0) i = i * 64 + static_cast<std::size_t>(__builtin_ctzll(levels[level][i]));
            return static_cast<int>(i);
        }

    private:
        std::vector<std::vector<std::uint64_t>> levels;
    };

    std::vector<double> x, y;  // by node
    std::vector<int> previous, next;
    NodeSet onStaircase;
};

// The sweep up to four objectives. Its work arrays outlive a call, since SMSEMOA measures a front
// and each of its leave-one-out subsets at every step; there is one list of slabs per number of
// objectives, as four objectives hold theirs while each slab is measured in three. Each sweep takes
// its points ordered by their last objective. Each thread has its own (threadSweep), so that one
// Hypervolume serves any number of threads.
class Sweep {
public:
    double volume(double** points, int n, int m) {
        if (m == 2) return sweep2(points, n);
        if (m == 3) return sweep3(points, n);
        return sweep4(points, n);
    }

private:
    // Two objectives, any set of points: the measure of a slab is the largest objective 0 among the
    // points whose objective 1 reaches it.
    double sweep2(double** points, int n) {
        std::vector<Slab>& slabs = slabsOf[2];
        slabs.resize(n);  // a slab for each distinct value at most
        int count = 0;
        double largest = points[n - 1][0];
        for (int i = n - 1; i >= 0;) {
            double value = points[i][1];
            for (; i >= 0 && points[i][1] == value; --i)
                if (points[i][0] > largest) largest = points[i][0];
            // i + 1 is the lowest point of the group (0 and -0 are one); its value starts the slab.
            slabs[count++] = Slab{points[i + 1][1], largest};
        }
        return sumSlabs(slabs, count);
    }

    double sweep3(double** points, int n) {
        std::vector<Slab>& slabs = slabsOf[3];
        slabs.resize(n);
        int count = 0;
        staircase.clear();
        for (int i = n - 1; i >= 0;) {
            double value = points[i][2];
            for (; i >= 0 && points[i][2] == value; --i) staircase.add(points[i][0], points[i][1]);
            slabs[count++] = Slab{points[i + 1][2], staircase.volume()};
        }
        return sumSlabs(slabs, count);
    }

    // The non-dominated set of the first three objectives is kept as points arrive, and each slab
    // measures it with the sweep of three objectives.
    double sweep4(double** points, int n) {
        std::vector<Slab>& slabs = slabsOf[4];
        slabs.resize(n);
        int count = 0;
        nondominated.clear();
        for (int i = n - 1; i >= 0;) {
            double value = points[i][3];
            for (; i >= 0 && points[i][3] == value; --i) {
                double* point = points[i];
                bool isCovered = std::any_of(nondominated.begin(), nondominated.end(),
                                             [&](const double* other) { return covers(other, point, 3); });
                if (isCovered) continue;
                nondominated.erase(std::remove_if(nondominated.begin(), nondominated.end(),
                                                  [&](const double* other) { return covers(point, other, 3); }),
                                   nondominated.end());
                nondominated.push_back(point);
            }
            work = nondominated;  // the sort reorders the array it is given
            sortBy(work.data(), static_cast<int>(work.size()), 2);
            slabs[count++] = Slab{points[i + 1][3], sweep3(work.data(), static_cast<int>(work.size()))};
        }
        return sumSlabs(slabs, count);
    }

    std::vector<Slab> slabsOf[5];  // by number of objectives
    Staircase staircase;
    std::vector<double*> nondominated;
    std::vector<double*> work;
};

// DimensionSweep3 takes these values only: on others it would not give the sweep's volume.
bool isFiniteAndNotNegative(double** points, int n, int m) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
            if (!(points[i][j] >= 0.0 && points[i][j] <= std::numeric_limits<double>::max())) return false;
    return true;
}

Sweep& threadSweep() {
    thread_local Sweep sweep;
    return sweep;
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
    // One pass refuses NaN and notes whether the rows already come in order of the last objective:
    // SMSEMOA's leave-one-out subsets of a sorted front do, and skip the sort.
    int last = numberOfObjectives - 1;
    bool isSorted = true;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < numberOfObjectives; ++j)
            if (std::isnan(points[i][j])) {
                std::cout << "ERROR: Hypervolume::calculateHypervolume() with a value that is not a number"
                          << std::endl;
                exit(-1);
            }
        if (i > 0 && points[i][last] < points[i - 1][last]) isSorted = false;
    }
    if (numberOfObjectives >= 5) return sliceExclusively(points, n, numberOfObjectives);
    // The dimension sweep leaves the array as it is.
    if (numberOfObjectives == 3 && n >= dimensionSweepFrom && isFiniteAndNotNegative(points, n, 3))
        return DimensionSweep3().volume(points, n);
    if (!isSorted) std::sort(points, points + n, ByObjective{last});
    return threadSweep().volume(points, n, numberOfObjectives);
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
