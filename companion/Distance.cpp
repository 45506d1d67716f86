/*
 * Computes crowding distances and plain decision-space distances. crowdingDistanceAssignment sorts
 * an index array per objective rather than the set, which is why member order survives. Distances
 * build up in a local vector and are written to the members only once, at the end.
 */
#include <Distance.h>

#include <Solution.h>
#include <SolutionSet.h>
#include <Variable.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

void Distance::crowdingDistanceAssignment(SolutionSet* set, int numberOfObjectives) {
    const int n = set->size();
    const double infinity = std::numeric_limits<double>::infinity();
    if (n == 0) {
        return;
    }
    // With two or fewer members, each one is an extreme in every objective, so all are treated as
    // boundary points.
    if (n <= 2) {
        for (int i = 0; i < n; ++i) {
            set->get(i)->setCrowdingDistance(infinity);
        }
        return;
    }
    std::vector<double> distances(n, 0.0);
    std::vector<double> values(n);
    std::vector<int> order(n);
    for (int objective = 0; objective < numberOfObjectives; ++objective) {
        for (int i = 0; i < n; ++i) {
            values[i] = set->get(i)->getObjective(objective);
            order[i] = i;
        }
        // Places NaN after every number and treats two NaNs as equal, which keeps a strict weak
        // order for stable_sort.
        std::stable_sort(order.begin(), order.end(), [&values](int a, int b) {
            if (std::isnan(values[a])) {
                return false;
            }
            return std::isnan(values[b]) || values[a] < values[b];
        });
        // Taken from the two ends of the sorted order; if the last value is NaN the range is NaN,
        // and the check below skips the objective.
        const double range = values[order[n - 1]] - values[order[0]];
        // Written as !(range > 0.0) so that a NaN range is skipped too.
        if (!(range > 0.0) || !std::isfinite(range)) {
            continue;
        }
        // Set only after the range check, so a flat objective never marks anyone as infinite. Once
        // infinite, a member stays so, since adding a finite gap leaves infinity unchanged.
        distances[order[0]] = infinity;
        distances[order[n - 1]] = infinity;
        for (int j = 1; j < n - 1; ++j) {
            // With values 1, 3, 4, 9 the range is 8, and the member at 3 gains (4 - 1) / 8 =
            // 0.375.
            const double gap = (values[order[j + 1]] - values[order[j - 1]]) / range;
            // A NaN neighbour makes the gap NaN; skipping it keeps the distance from becoming NaN.
            if (!std::isnan(gap)) {
                distances[order[j]] += gap;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        set->get(i)->setCrowdingDistance(distances[i]);
    }
}

double Distance::distanceBetweenSolutions(Solution* a, Solution* b) {
    Variable** first = a->getDecisionVariables();
    Variable** second = b->getDecisionVariables();
    // Extra variables on the longer solution are ignored.
    const int count = std::min(a->getNumberOfVariables(), b->getNumberOfVariables());
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double difference = first[i]->getValue() - second[i]->getValue();
        sum += difference * difference;
    }
    return std::sqrt(sum);
}
