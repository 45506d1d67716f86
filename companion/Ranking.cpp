#include <Ranking.h>

#include <Solution.h>
#include <SolutionSet.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {
// Objectives of the feasible members packed row by row, so the sort and the dominance checks read
// contiguous memory.
struct Points {
    int objectives = 0;
    std::vector<double> values;
    const double* row(int i) const { return values.data() + static_cast<std::size_t>(i) * objectives; }
};

// An integer whose order is the order of the doubles (no NaN); -0 and 0 get the same key, since
// they compare equal.
std::uint64_t orderedKey(double value) {
    if (value == 0.0) {
        value = 0.0;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

bool dominates(const double* a, const double* b, int objectives) {
    bool isBetterSomewhere = false;
    for (int k = 0; k < objectives; ++k) {
        if (a[k] > b[k]) {
            return false;
        }
        if (a[k] < b[k]) {
            isBetterSomewhere = true;
        }
    }
    return isBetterSomewhere;
}

// Ranks of the rows of points (all free of NaN): fronts are numbered from 0.
std::vector<int> rankPoints(const Points& points, int count) {
    const int m = points.objectives;
    struct Entry {
        const double* row;
        int index;
    };
    std::vector<Entry> order(count);
    // Lexicographic order: whoever dominates a point comes before it. Equal rows keep their order
    // (the index decides), as a stable sort would leave them, without a stable sort's buffer.
    if (m == 2) {
        // The common case sorts integer keys of the first objective, then puts runs of equal
        // first objectives (rare) in order of the second.
        struct Keyed {
            std::uint64_t key;
            int index;
        };
        std::vector<Keyed> keyed(count);
        for (int i = 0; i < count; ++i) {
            keyed[i] = Keyed{orderedKey(points.row(i)[0]), i};
        }
        // Runs of equal keys are put in order below, so the keys alone decide here.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        for (int start = 0; start < count;) {
            int end = start + 1;
            while (end < count && keyed[end].key == keyed[start].key) {
                ++end;
            }
            if (end - start > 1) {
                std::sort(keyed.begin() + start, keyed.begin() + end, [&points](const Keyed& a, const Keyed& b) {
                    const double secondA = points.row(a.index)[1];
                    const double secondB = points.row(b.index)[1];
                    return secondA < secondB || (!(secondB < secondA) && a.index < b.index);
                });
            }
            start = end;
        }
        for (int i = 0; i < count; ++i) {
            order[i] = Entry{points.row(keyed[i].index), keyed[i].index};
        }
    } else {
        for (int i = 0; i < count; ++i) {
            order[i] = Entry{points.row(i), i};
        }
        std::sort(order.begin(), order.end(), [m](const Entry& a, const Entry& b) {
            for (int k = 0; k < m; ++k) {
                if (a.row[k] < b.row[k]) {
                    return true;
                }
                if (b.row[k] < a.row[k]) {
                    return false;
                }
            }
            return a.index < b.index;
        });
    }
    std::vector<int> ranks(count, 0);
    // Two objectives need only the last member of each front; more need them all.
    std::vector<const double*> lastOfFront;
    std::vector<std::vector<const double*>> fronts;
    // Being dominated by front k implies being dominated by every earlier front, so the fronts
    // that dominate a point form a prefix and binary search finds the first one that does not.
    auto isDominatedBy = [&](int front, const double* row) {
        if (m <= 2) {
            // In sorted order the last member of a front has the smallest second objective of it:
            // if it does not dominate the point, no member does.
            return dominates(lastOfFront[front], row, m);
        }
        const std::vector<const double*>& members = fronts[front];
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            if (dominates(*it, row, m)) {
                return true;
            }
        }
        return false;
    };
    int frontCount = 0;
    for (const Entry& entry : order) {
        int lo = 0;
        int hi = frontCount;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (isDominatedBy(mid, entry.row)) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        if (lo == frontCount) {
            ++frontCount;
            if (m <= 2) {
                lastOfFront.push_back(entry.row);
            } else {
                fronts.emplace_back();
            }
        }
        if (m <= 2) {
            lastOfFront[lo] = entry.row;
        } else {
            fronts[lo].push_back(entry.row);
        }
        ranks[entry.index] = lo;
    }
    return ranks;
}

bool lessViolation(double a, double b) {
    // NaN counts as the largest violation.
    if (std::isnan(a)) {
        return false;
    }
    return std::isnan(b) || a < b;
}
}  // namespace

std::vector<int> Ranking::computeRanks(SolutionSet* set) {
    const int n = set->size();
    std::vector<int> ranks(n, 0);
    int objectives = n > 0 ? set->get(0)->getNumberOfObjectives() : 0;
    for (int i = 1; i < n; ++i) {
        objectives = std::min(objectives, set->get(i)->getNumberOfObjectives());
    }

    Points points;
    points.objectives = objectives;
    points.values.reserve(static_cast<std::size_t>(n) * objectives);
    std::vector<int> packed;      // set index of each packed row
    packed.reserve(n);
    std::vector<int> infeasible;  // set indices, violation above 0
    for (int i = 0; i < n; ++i) {
        const Solution* solution = set->get(i);
        const double violation = solution->getOverallConstraintViolation();
        if (violation > 0.0 || std::isnan(violation)) {
            infeasible.push_back(i);
            continue;
        }
        const ObjectiveValues values = solution->getObjectives();
        bool hasNaN = false;
        for (int k = 0; k < objectives; ++k) {
            hasNaN = hasNaN || std::isnan(values[k]);
        }
        if (hasNaN) {
            continue;  // rank 0: it dominates nothing and nothing dominates it
        }
        packed.push_back(i);
        points.values.insert(points.values.end(), values.begin(), values.begin() + objectives);
    }

    int feasibleFronts = packed.size() < static_cast<std::size_t>(n - infeasible.size()) ? 1 : 0;
    const std::vector<int> packedRanks = rankPoints(points, static_cast<int>(packed.size()));
    for (std::size_t p = 0; p < packed.size(); ++p) {
        ranks[packed[p]] = packedRanks[p];
        feasibleFronts = std::max(feasibleFronts, packedRanks[p] + 1);
    }

    std::stable_sort(infeasible.begin(), infeasible.end(), [set](int a, int b) {
        return lessViolation(set->get(a)->getOverallConstraintViolation(), set->get(b)->getOverallConstraintViolation());
    });
    int front = feasibleFronts - 1;
    for (std::size_t j = 0; j < infeasible.size(); ++j) {
        const double violation = set->get(infeasible[j])->getOverallConstraintViolation();
        if (j == 0 || lessViolation(set->get(infeasible[j - 1])->getOverallConstraintViolation(), violation)) {
            ++front;
        }
        ranks[infeasible[j]] = front;
    }
    return ranks;
}

Ranking::Ranking(SolutionSet* set) {
    const std::vector<int> ranks = computeRanks(set);
    int count = 0;
    std::vector<int> sizes;
    for (int rank : ranks) {
        if (rank >= static_cast<int>(sizes.size())) {
            sizes.resize(rank + 1, 0);
        }
        ++sizes[rank];
    }
    count = static_cast<int>(sizes.size());
    subfronts.reserve(count);
    for (int rank = 0; rank < count; ++rank) {
        subfronts.push_back(new SolutionSet(sizes[rank]));
    }
    for (int i = 0; i < set->size(); ++i) {
        Solution* member = new Solution(set->get(i));
        member->setRank(ranks[i]);
        subfronts[ranks[i]]->add(member);
    }
}

Ranking::~Ranking() {
    for (SolutionSet* subfront : subfronts) {
        delete subfront;
    }
}

SolutionSet* Ranking::getSubfront(int rank) {
    if (rank < 0 || rank >= static_cast<int>(subfronts.size())) {
        std::cerr << "Ranking.getSubfront: index value (" << rank << ") invalid" << std::endl;
        exit(-1);
    }
    return subfronts[rank];
}

int Ranking::getNumberOfSubfronts() const {
    return static_cast<int>(subfronts.size());
}
