/*
 * Builds differential-evolution trials. A fixed table maps each variant name to a donor rule and a
 * crossover scheme. The constructor reads CR, F, K and the variant name once from the parameter
 * map. execute looks up the rule on every call and fills a copy of the current solution one
 * component at a time, taking either the current value or a clamped donor value.
 */
#include "optimisation/operators/DifferentialEvolutionCrossover.h"

#include <PseudoRandom.h>
#include <Solution.h>
#include <XReal.h>

#include <cstdlib>
#include <iostream>
#include <utility>

namespace {
enum class Donor { rand, currentTo };
enum class Scheme { bin, exp, none };

struct Rule {
    const char* name;
    Donor donor;
    Scheme scheme;
};

const Rule rules[] = {
    {"rand/1/bin", Donor::rand, Scheme::bin},
    {"best/1/bin", Donor::rand, Scheme::bin},
    {"rand/1/exp", Donor::rand, Scheme::exp},
    {"best/1/exp", Donor::rand, Scheme::exp},
    {"current-to-rand/1", Donor::currentTo, Scheme::none},
    {"current-to-best/1", Donor::currentTo, Scheme::none},
    {"current-to-rand/1/bin", Donor::currentTo, Scheme::bin},
    {"current-to-best/1/bin", Donor::currentTo, Scheme::bin},
    {"current-to-rand/1/exp", Donor::currentTo, Scheme::exp},
    {"current-to-best/1/exp", Donor::currentTo, Scheme::exp},
};

const Rule* findRule(const std::string& name) {
    for (const Rule& rule : rules) {
        if (name == rule.name) {
            return &rule;
        }
    }
    // nullptr is the unknown-variant signal that execute checks after it has drawn j_rand and
    // allocated the trial.
    return nullptr;
}

double readDouble(void* value, double fallback) {
    // The pointed-to double is read once, so later changes to it do not reach the operator.
    return value != nullptr ? *static_cast<double*>(value) : fallback;
}
}  // namespace

const double DifferentialEvolutionCrossover::DEFAULT_CR = 0.5;
const double DifferentialEvolutionCrossover::DEFAULT_F = 0.5;
const double DifferentialEvolutionCrossover::DEFAULT_K = 0.5;
const std::string DifferentialEvolutionCrossover::DEFAULT_DE_VARIANT = "rand/1/bin";

DifferentialEvolutionCrossover::DifferentialEvolutionCrossover(std::map<std::string, void*> parameters)
    : Crossover(std::move(parameters)),
      CR(DEFAULT_CR),
      F(DEFAULT_F),
      K(DEFAULT_K),
      deVariant(DEFAULT_DE_VARIANT) {
    // Each fallback is the member's current value, which the initialiser list has just set to the
    // default.
    CR = readDouble(getParameter("CR"), CR);
    F = readDouble(getParameter("F"), F);
    K = readDouble(getParameter("K"), K);
    void* variant = getParameter("DE_VARIANT");
    if (variant != nullptr) {
        // The name is not checked here, so an unknown one comes to light only at the first
        // execute.
        deVariant = *static_cast<std::string*>(variant);
    }
}

DifferentialEvolutionCrossover::~DifferentialEvolutionCrossover() = default;

void* DifferentialEvolutionCrossover::execute(void* object) {
    void** arguments = static_cast<void**>(object);
    Solution* current = static_cast<Solution*>(arguments[0]);
    Solution** parents = static_cast<Solution**>(arguments[1]);

    // The trial starts as a copy of current.
    Solution* trial = new Solution(current);
    XReal p0(parents[0]);
    XReal p1(parents[1]);
    XReal p2(parents[2]);
    XReal x(current);
    XReal t(trial);
    // n comes from p0 alone, and x, p1, p2 and t are all indexed up to n - 1.
    const int n = p0.getNumberOfDecisionVariables();
    const int jRand = PseudoRandom::randInt(0, n - 1);

    const Rule* rule = findRule(deVariant);
    if (rule == nullptr) {
        delete trial;
        std::cerr << "DifferentialEvolutionCrossover.execute: " << " unknown DE variant (" << deVariant << ")"
                  << std::endl;
        std::cerr << "Exception in DifferentialEvolutionCrossover.execute()" << std::endl;
        exit(-1);
    }

    // exp stops taking the donor (j_rand aside) from the first component that fails its test.
    double rate = CR;
    for (int j = 0; j < n; ++j) {
        bool takesDonor = true;
        // Under Scheme::none no draw is taken and every component takes the donor, so jRand has no
        // effect.
        if (rule->scheme != Scheme::none) {
            const double r = PseudoRandom::randDouble(0.0, 1.0);
            takesDonor = rate > r || j == jRand;
            if (!takesDonor && rule->scheme == Scheme::exp) {
                rate = 0.0;
            }
        }
        if (!takesDonor) {
            t.setValue(j, x.getValue(j));
            continue;
        }
        double v;
        if (rule->donor == Donor::rand) {
            // For example p2 = 1, p0 = 3, p1 = 2 and F = 0.5 give 1 + 0.5 * 1 = 1.5.
            v = p2.getValue(j) + F * (p0.getValue(j) - p1.getValue(j));
        } else {
            // For example x = 1, p2 = 3, p0 = 2, p1 = 0 and K = F = 0.5 give 1 + 1 + 1 = 3.
            v = x.getValue(j) + K * (p2.getValue(j) - x.getValue(j)) + F * (p0.getValue(j) - p1.getValue(j));
        }
        // A NaN v fails both bound tests and is stored unclamped.
        if (v < t.getLowerBound(j)) {
            v = t.getLowerBound(j);
        }
        if (v > t.getUpperBound(j)) {
            v = t.getUpperBound(j);
        }
        t.setValue(j, v);
    }
    return trial;
}
