/*
 * Flips each bit of each Binary variable independently with a fixed probability and changes the
 * solution in place.
 */
#include <BitFlipMutation.h>

#include <Binary.h>
#include <PseudoRandom.h>
#include <Solution.h>

#include <cstdlib>
#include <iostream>
#include <utility>

BitFlipMutation::BitFlipMutation(std::map<std::string, void*> parameters) : Mutation(std::move(parameters)) {
    void* probabilityValue = getParameter("probability");
    if (probabilityValue == nullptr) {
        std::cerr << "BitFlipMutation: parameter \"probability\" is not set" << std::endl;
        exit(-1);
    }
    // The probability is copied once at construction, so later changes to the pointed-to double
    // have no effect.
    probability = *static_cast<double*>(probabilityValue);
}

void* BitFlipMutation::execute(void* object) {
    Solution* solution = static_cast<Solution*>(object);
    for (int i = 0; i < solution->getNumberOfVariables(); ++i) {
        // Every variable is checked, and any non-Binary one ends the process.
        Binary* bits = dynamic_cast<Binary*>(solution->getDecisionVariables()[i]);
        if (bits == nullptr) {
            std::cerr << "BitFlipMutation.execute: variable " << i << " is not binary" << std::endl;
            exit(-1);
        }
        for (int bit = 0; bit < bits->getNumberOfBits(); ++bit) {
            // One draw per bit, so the expected number of flips is probability × bits. For
            // example, 0.01 × 100 bits = 1 flip.
            if (PseudoRandom::randDouble() < probability) {
                bits->flip(bit);
            }
        }
    }
    // Returns the same pointer it was given; no copy is made.
    return object;
}
