/*
 * Half-uniform crossover: execute copies both parents into two new children and, under one
 * probability draw, swaps differing bits between them. bitsOf reaches each child's variable as
 * Binary and ends the process on any other type.
 */
#include <HUXCrossover.h>

#include <Binary.h>
#include <PseudoRandom.h>
#include <Solution.h>

#include <cstdlib>
#include <iostream>
#include <utility>

namespace {
Binary* bitsOf(Solution* solution, int variable) {
    Binary* bits = dynamic_cast<Binary*>(solution->getDecisionVariables()[variable]);
    if (bits == nullptr) {
        std::cerr << "HUXCrossover.execute: variable " << variable << " is not binary" << std::endl;
        exit(-1);
    }
    return bits;
}
}  // namespace

HUXCrossover::HUXCrossover(std::map<std::string, void*> parameters) : Crossover(std::move(parameters)) {
    void* probabilityValue = getParameter("probability");
    if (probabilityValue == nullptr) {
        std::cerr << "HUXCrossover: parameter \"probability\" is not set" << std::endl;
        exit(-1);
    }
    probability = *static_cast<double*>(probabilityValue);
}

void* HUXCrossover::execute(void* object) {
    Solution** parents = static_cast<Solution**>(object);
    Solution** children = new Solution*[2];
    children[0] = new Solution(parents[0]);
    children[1] = new Solution(parents[1]);
    // One draw per call decides whether any exchange happens; the children are copied before it,
    // so unchanged copies are still returned when it fails.
    if (PseudoRandom::randDouble() < probability) {
        for (int i = 0; i < children[0]->getNumberOfVariables() && i < children[1]->getNumberOfVariables(); ++i) {
            Binary* first = bitsOf(children[0], i);
            Binary* second = bitsOf(children[1], i);
            for (int bit = 0; bit < first->getNumberOfBits() && bit < second->getNumberOfBits(); ++bit) {
                // The 0.5 draw is taken only for bits that differ, so a Script must supply one
                // value per differing bit; both loops stop at the shorter variable and bit counts.
                if (first->getIth(bit) != second->getIth(bit) && PseudoRandom::randDouble() < 0.5) {
                    first->flip(bit);
                    second->flip(bit);
                }
            }
        }
    }
    return children;
}
