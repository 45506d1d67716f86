/*
 * Picks one of two random members under a comparator, either the one passed in or a
 * DominanceComparator the operator creates and owns itself.
 */
#include <BinaryTournament.h>

#include <DominanceComparator.h>
#include <PseudoRandom.h>
#include <Solution.h>
#include <SolutionSet.h>

#include <cstdlib>
#include <iostream>
#include <utility>

BinaryTournament::BinaryTournament(std::map<std::string, void*> parameters) : Operator(std::move(parameters)) {
    comparator = static_cast<Comparator*>(getParameter("comparator"));
    // The flag records ownership, so the destructor deletes only a comparator this operator
    // created, never one that was passed in.
    isOwnComparator = comparator == nullptr;
    if (isOwnComparator) {
        comparator = new DominanceComparator();
    }
}

BinaryTournament::~BinaryTournament() {
    if (isOwnComparator) {
        delete comparator;
    }
}

void* BinaryTournament::execute(void* object) {
    SolutionSet* set = static_cast<SolutionSet*>(object);
    const int size = set->size();
    if (size == 0) {
        std::cerr << "BinaryTournament.execute: the solution set is empty" << std::endl;
        exit(-1);
    }
    const int first = PseudoRandom::randInt(0, size - 1);
    int second = PseudoRandom::randInt(0, size - 1);
    // The size check stops an endless loop with one member. In that case both draws are index 0,
    // and that member is returned.
    while (size > 1 && second == first) {
        second = PseudoRandom::randInt(0, size - 1);
    }
    Solution* solution1 = set->get(first);
    Solution* solution2 = set->get(second);
    // A negative flag means the comparator prefers the first solution, and a positive flag the
    // second.
    const int flag = comparator->compare(solution1, solution2);
    if (flag < 0) {
        return solution1;
    }
    if (flag > 0) {
        return solution2;
    }
    return PseudoRandom::randDouble() < 0.5 ? solution1 : solution2;
}
