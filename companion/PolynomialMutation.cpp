/*
 * Polynomial mutation: the constructor reads the probability and distribution index, and execute
 * perturbs each chosen real variable of a solution through XReal within its bounds.
 */
#include <PolynomialMutation.h>

#include <PseudoRandom.h>
#include <Solution.h>
#include <XReal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <utility>

PolynomialMutation::PolynomialMutation(std::map<std::string, void*> parameters) : Mutation(std::move(parameters)) {
    void* probabilityValue = getParameter("probability");
    if (probabilityValue == nullptr) {
        std::cerr << "PolynomialMutation: parameter \"probability\" is not set" << std::endl;
        exit(-1);
    }
    probability = *static_cast<double*>(probabilityValue);
    void* indexValue = getParameter("distributionIndex");
    distributionIndex = indexValue != nullptr ? *static_cast<double*>(indexValue) : 20.0;
}

void* PolynomialMutation::execute(void* object) {
    Solution* solution = static_cast<Solution*>(object);
    XReal x(solution);
    // The exponent 1/(index + 1); the default index 20 gives 1/21.
    const double power = 1.0 / (distributionIndex + 1.0);
    for (int i = 0; i < x.size(); ++i) {
        // Written as a negated test, so a NaN probability mutates nothing.
        if (!(PseudoRandom::randDouble() < probability)) {
            continue;
        }
        const double y = x.getValue(i);
        const double lower = x.getLowerBound(i);
        const double upper = x.getUpperBound(i);
        // Also catches upper below lower or NaN bounds; no step draw is taken then.
        if (!(upper > lower)) {
            x.setValue(i, lower);
            continue;
        }
        // Example with bounds 0 and 1 and y = 0.4: rnd 0 gives value 0.6^21, deltaq -0.4 and so
        // the lower bound; rnd 0.5 gives value 1 and deltaq 0.
        const double delta1 = (y - lower) / (upper - lower);
        const double delta2 = (upper - y) / (upper - lower);
        const double rnd = PseudoRandom::randDouble();
        double deltaq;
        if (rnd < 0.5) {
            const double value = 2.0 * rnd + (1.0 - 2.0 * rnd) * std::pow(1.0 - delta1, distributionIndex + 1.0);
            deltaq = std::pow(value, power) - 1.0;
        } else {
            const double value =
                2.0 * (1.0 - rnd) + 2.0 * (rnd - 0.5) * std::pow(1.0 - delta2, distributionIndex + 1.0);
            deltaq = 1.0 - std::pow(value, power);
        }
        x.setValue(i, std::min(std::max(y + deltaq * (upper - lower), lower), upper));
    }
    return solution;
}
