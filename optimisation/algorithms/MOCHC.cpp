/*
 * Implements multi-objective CHC over bit-string solutions. bitsOf checks that each variable is a
 * Binary, and the Hamming and equality helpers compare solutions bit for bit. execute runs
 * generations of threshold-gated crossover and survival by ranking and crowding, with restarts.
 * Two sets live across a generation: population, deleted at its end, and newPopulation, which
 * becomes the next population or is returned. The mating threshold links the generations: an
 * unchanged population lowers it, and reaching minus convergenceValue triggers a restart.
 */
#include "optimisation/algorithms/MOCHC.h"

#include "optimisation/algorithms/RankingAndCrowding.h"
#include "optimisation/core/Operator.h"

#include <Binary.h>
#include <CrowdingComparator.h>
#include <Problem.h>
#include <Solution.h>
#include <SolutionSet.h>
#include <Variable.h>

#include <cstdlib>
#include <iostream>

namespace {
// The bit string of one variable; a missing or non-binary variable ends the process.
Binary* bitsOf(Solution& solution, int variable) {
    Binary* bits = nullptr;
    // The index is checked against the solution's own variable count, so asking for a variable it
    // lacks ends the process.
    if (variable < solution.getNumberOfVariables()) {
        bits = dynamic_cast<Binary*>(solution.getDecisionVariables()[variable]);
    }
    if (bits == nullptr) {
        std::cerr << "MOCHC: variable " << variable << " of the solution is not binary" << std::endl;
        exit(-1);
    }
    return bits;
}
}  // namespace

MOCHC::MOCHC(Problem* problem) : Algorithm(problem) {}

int MOCHC::hammingDistance(Solution& a, Solution& b) {
    int distance = 0;
    // Variables are counted from the problem, so both solutions need at least that many. With two
    // variables differing in 1 and 3 bits, the result is 4.
    for (int i = 0; i < problem->getNumberOfVariables(); ++i) {
        distance += bitsOf(a, i)->hammingDistance(bitsOf(b, i));
    }
    return distance;
}

bool MOCHC::equalsIndividuals(Solution& a, Solution& b) {
    // Comparing the counts first means bitsOf is never asked for a variable that one solution
    // lacks.
    if (a.getNumberOfVariables() != b.getNumberOfVariables()) {
        return false;
    }
    for (int i = 0; i < a.getNumberOfVariables(); ++i) {
        Binary* bitsA = bitsOf(a, i);
        Binary* bitsB = bitsOf(b, i);
        if (bitsA->getNumberOfBits() != bitsB->getNumberOfBits()) {
            return false;
        }
        for (int bit = 0; bit < bitsA->getNumberOfBits(); ++bit) {
            if (bitsA->getIth(bit) != bitsB->getIth(bit)) {
                return false;
            }
        }
    }
    return true;
}

bool MOCHC::exist(Solution& s, SolutionSet& set) {
    for (int i = 0; i < set.size(); ++i) {
        if (equalsIndividuals(s, *set.get(i))) {
            return true;
        }
    }
    return false;
}

bool MOCHC::equals(SolutionSet& a, SolutionSet& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (!exist(*a.get(i), b)) {
            return false;
        }
    }
    return true;
}

SolutionSet* MOCHC::rankingAndCrowdingSelection(SolutionSet* set, int n) {
    SolutionSet* survivors = new SolutionSet(n);
    addBestByRankingAndCrowding(set, n, survivors, problem->getNumberOfObjectives());
    return survivors;
}

SolutionSet* MOCHC::execute() {
    requireProblem("MOCHC.execute");
    CrowdingComparator* crowding = new CrowdingComparator();
    const int populationSize = requireIntInput("MOCHC.execute", "populationSize");
    const int maxEvaluations = requireIntInput("MOCHC.execute", "maxEvaluations");
    const int convergenceValue = requireIntInput("MOCHC.execute", "convergenceValue");
    const double initialConvergenceCount = requireDoubleInput("MOCHC.execute", "initialConvergenceCount");
    const double preservedPopulation = requireDoubleInput("MOCHC.execute", "preservedPopulation");
    Operator* mutation = requireOperator("MOCHC.execute", "mutation");
    Operator* crossover = requireOperator("MOCHC.execute", "crossover");
    Operator* parentSelection = requireOperator("MOCHC.execute", "parentSelection");
    if (populationSize < 2) {
        std::cerr << "MOCHC.execute: populationSize (" << populationSize << ") must be at least 2" << std::endl;
        exit(-1);
    }
    if (!(preservedPopulation >= 0.0 && preservedPopulation <= 1.0)) {
        std::cerr << "MOCHC.execute: preservedPopulation (" << preservedPopulation << ") must lie in [0, 1]"
                  << std::endl;
        exit(-1);
    }

    // A throwaway solution measures the chromosome length L as the total bits over all variables;
    // it is never evaluated.
    Solution* probe = new Solution(problem);
    int length = 0;
    for (int i = 0; i < problem->getNumberOfVariables(); ++i) {
        length += bitsOf(*probe, i)->getNumberOfBits();
    }
    delete probe;

    // The product is truncated toward zero: initialConvergenceCount 0.25 with L = 40 gives a first
    // threshold of 10.
    int threshold = static_cast<int>(initialConvergenceCount * length);
    std::cout << threshold << std::endl;
    std::cout << convergenceValue << std::endl;

    SolutionSet* population = new SolutionSet(populationSize);
    for (int i = 0; i < populationSize; ++i) {
        Solution* solution = new Solution(problem);
        problem->evaluate(solution);
        problem->evaluateConstraints(solution);
        population->add(solution);
    }
    int evaluations = populationSize;

    SolutionSet* newPopulation = nullptr;
    for (;;) {
        SolutionSet* offspring = new SolutionSet(populationSize);
        Solution** parents = new Solution*[2];
        // population->size() / 2 pairs are tried, so N = 5 gives 2. A pair mates only when its
        // Hamming distance reaches the threshold. Early offspring sets can therefore be empty,
        // while once the threshold is 0 or less every pair mates.
        for (int k = 0; k < population->size() / 2; ++k) {
            parents[0] = static_cast<Solution*>(parentSelection->execute(population));
            parents[1] = static_cast<Solution*>(parentSelection->execute(population));
            if (hammingDistance(*parents[0], *parents[1]) >= threshold) {
                Solution** children = static_cast<Solution**>(crossover->execute(parents));
                problem->evaluate(children[0]);
                problem->evaluateConstraints(children[0]);
                problem->evaluate(children[1]);
                problem->evaluateConstraints(children[1]);
                evaluations += 2;
                offspring->add(children[0]);
                offspring->add(children[1]);
                // Only the array is freed; both children now belong to offspring.
                delete[] children;
            }
        }
        delete[] parents;

        // rankingAndCrowdingSelection returns copies, so united can be deleted without touching
        // the N survivors.
        SolutionSet* united = population->join(offspring);
        delete offspring;
        newPopulation = rankingAndCrowdingSelection(united, populationSize);
        delete united;

        // Equality is by bit strings only. With a first threshold of 10 and convergenceValue 3,
        // the restart comes on the 13th unchanged generation.
        if (equals(*population, *newPopulation)) {
            std::cout << "populations are equals" << std::endl;
            threshold--;
        }

        if (threshold <= -convergenceValue) {
            // The restart threshold, (1 - 1/L) (1/L) L, is 0 for every L >= 1; without bits it
            // would divide by zero, and 0 is kept there too.
            threshold = 0;
            if (length > 0) {
                const double share = 1.0 / length;
                threshold = static_cast<int>((1.0 - share) * share * length);
            }
            // The share is truncated: N = 100 with 0.05 keeps 5 members, and the other 95 are
            // mutated copies of the following members in sorted order.
            const int preserve = static_cast<int>(populationSize * preservedPopulation);
            for (int k = 0; k < newPopulation->size(); ++k) {
                delete newPopulation->get(k);
            }
            // The survivors just selected are discarded; the restart population is built from the
            // previous population instead.
            newPopulation->clear();
            population->sort(crowding);
            for (int k = 0; k < preserve; ++k) {
                newPopulation->add(new Solution(population->get(k)));
            }
            for (int k = preserve; k < populationSize; ++k) {
                Solution* solution = new Solution(population->get(k));
                mutation->execute(solution);
                problem->evaluate(solution);
                problem->evaluateConstraints(solution);
                newPopulation->add(solution);
            }
        }

        // population is deleted whether or not the loop ends, leaving newPopulation as the only
        // live set.
        delete population;
        if (evaluations >= maxEvaluations) {
            break;
        }
        population = newPopulation;
    }

    delete crowding;
    // The result is the last generation's survivors, or the restart population if that generation
    // restarted.
    return newPopulation;
}
