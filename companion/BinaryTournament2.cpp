/*
 * A tournament operator that keeps a shuffled index list across calls, so members are paired in
 * turn without repeating until the list runs out.
 */
#include <BinaryTournament2.h>

#include <DominanceComparator.h>
#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>
#include <utility>

BinaryTournament2::BinaryTournament2(std::map<std::string, void*> parameters) : Operator(std::move(parameters)) {}

void* BinaryTournament2::execute(void* object) {
    SolutionSet* set = static_cast<SolutionSet*>(object);
    const int size = set->size();
    if (size == 0) {
        std::cerr << "BinaryTournament2.execute: the solution set is empty" << std::endl;
        exit(-1);
    }
    // A single member is returned before the permutation is touched, so this case uses no random
    // draws.
    if (size == 1) {
        return set->get(0);
    }
    // Example: size 5. After two calls next is 4, and 4 + 2 > 5, so a new shuffle is drawn and the
    // member left at position 4 sits out that round.
    if (permutation.size() != static_cast<std::size_t>(size) || next + 2 > permutation.size()) {
        permutation.resize(size);
        for (int i = 0; i < size; ++i) {
            permutation[i] = i;
        }
        for (int i = size - 1; i > 0; --i) {
            // Fisher–Yates shuffle: position i swaps with a uniform index in [0, i], which gives
            // every order equal chance.
            std::swap(permutation[i], permutation[PseudoRandom::randInt(0, i)]);
        }
        next = 0;
    }
    Solution* solution1 = set->get(permutation[next]);
    Solution* solution2 = set->get(permutation[next + 1]);
    next += 2;
    // A fresh DominanceComparator is built for each call, and this operator takes no comparator
    // parameter.
    const int flag = DominanceComparator().compare(solution1, solution2);
    if (flag < 0) {
        return solution1;
    }
    if (flag > 0) {
        return solution2;
    }
    if (solution1->getCrowdingDistance() > solution2->getCrowdingDistance()) {
        return solution1;
    }
    if (solution2->getCrowdingDistance() > solution1->getCrowdingDistance()) {
        return solution2;
    }
    return PseudoRandom::randDouble() < 0.5 ? solution1 : solution2;
}
