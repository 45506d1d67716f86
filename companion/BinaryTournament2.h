#pragma once

#include "optimisation/core/Operator.h"

#include <map>
#include <string>
#include <vector>

// Binary tournament over a random permutation, so every member takes part in the tournaments
// before any takes part twice. Each call takes the next two entries of the permutation; a new
// permutation (Fisher-Yates, randInt from the top index down) is drawn when fewer than two entries
// are left or the set's size has changed. The winner is the dominating one (DominanceComparator);
// else the one with the larger crowding distance; else one more draw (below 0.5: the first).
// The permutation and the place in it carry over from one call to the next, also from one run of
// an algorithm to the next: seeding again (PseudoRandom::setSeed) and rerunning with the same
// operator does not repeat the first run unless its last permutation happened to be used up. To
// repeat a run, seed and run with a newly built operator.
// No parameters. execute takes a SolutionSet* and returns one of its members (not a copy); a set
// of one member gives it without a draw. An empty set writes
// "BinaryTournament2.execute: the solution set is empty" on standard error and ends the process.
class BinaryTournament2 : public Operator {
public:
    BinaryTournament2(std::map<std::string, void*> parameters);
    void* execute(void* object) override;

private:
    std::vector<int> permutation;
    std::size_t next = 0;
};
