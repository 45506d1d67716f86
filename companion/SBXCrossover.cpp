/*
 * Performs bounded simulated binary crossover on two real-coded parents. The constructor reads the
 * probability and the distribution index from the parameter map. execute copies both parents into
 * new children, then, variable by variable, spreads each parent pair around its midpoint by a
 * factor from betaq. XReal wrappers give indexed access to the values and bounds of parents and
 * children.
 */
#include <SBXCrossover.h>

#include <PseudoRandom.h>
#include <Solution.h>
#include <XReal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace {
// Pairs closer than this are skipped, which also keeps y2 - y1 away from zero in the divisions
// below.
const double EPS = 1.0e-14;

// The spread factor for a parent gap reaching distance beyond it to the nearer bound.
double betaq(double beta, double eta, double rand) {
    // With beta >= 1, alpha lies in [1, 2) and 1/alpha is the share of draws that contract the
    // gap; at beta = 1 every draw contracts.
    const double alpha = 2.0 - std::pow(beta, -(eta + 1.0));
    if (rand <= 1.0 / alpha) {
        return std::pow(rand * alpha, 1.0 / (eta + 1.0));
    }
    return std::pow(1.0 / (2.0 - rand * alpha), 1.0 / (eta + 1.0));
}
}  // namespace

SBXCrossover::SBXCrossover(std::map<std::string, void*> parameters) : Crossover(std::move(parameters)) {
    void* probabilityValue = getParameter("probability");
    if (probabilityValue == nullptr) {
        std::cerr << "SBXCrossover: parameter \"probability\" is not set" << std::endl;
        exit(-1);
    }
    probability = *static_cast<double*>(probabilityValue);
    void* indexValue = getParameter("distributionIndex");
    distributionIndex = indexValue != nullptr ? *static_cast<double*>(indexValue) : 20.0;
}

void* SBXCrossover::execute(void* object) {
    Solution** parents = static_cast<Solution**>(object);
    Solution** children = new Solution*[2];
    children[0] = new Solution(parents[0]);
    children[1] = new Solution(parents[1]);
    // On a failed draw the children stay plain copies of their parents.
    if (!(PseudoRandom::randDouble() < probability)) {
        return children;
    }
    XReal parent1(parents[0]);
    XReal parent2(parents[1]);
    XReal child1(children[0]);
    XReal child2(children[1]);
    const int count = parent1.size();
    const double eta = distributionIndex;
    for (int i = 0; i < count; ++i) {
        const double x1 = parent1.getValue(i);
        const double x2 = parent2.getValue(i);
        if (!(PseudoRandom::randDouble() < 0.5) || std::fabs(x1 - x2) <= EPS) {
            continue;
        }
        const double y1 = std::min(x1, x2);
        const double y2 = std::max(x1, x2);
        const double lower = parent1.getLowerBound(i);
        const double upper = parent1.getUpperBound(i);
        const double rand = PseudoRandom::randDouble();
        // The same rand serves both sides. For example, y1 = 1, y2 = 3 in [0, 10] gives beta = 1 +
        // 2 * 1 / 2 = 2 for c1.
        double c1 = 0.5 * ((y1 + y2) - betaq(1.0 + 2.0 * (y1 - lower) / (y2 - y1), eta, rand) * (y2 - y1));
        double c2 = 0.5 * ((y1 + y2) + betaq(1.0 + 2.0 * (upper - y2) / (y2 - y1), eta, rand) * (y2 - y1));
        // betaq never exceeds beta, which puts c1 at lower in the extreme case, so the clamp only
        // catches rounding or parents already outside their bounds.
        c1 = std::min(std::max(c1, lower), upper);
        c2 = std::min(std::max(c2, lower), upper);
        if (PseudoRandom::randDouble() < 0.5) {
            child1.setValue(i, c2);
            child2.setValue(i, c1);
        } else {
            child1.setValue(i, c1);
            child2.setValue(i, c2);
        }
    }
    return children;
}
