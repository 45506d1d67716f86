#pragma once

#include "optimisation/core/Operator.h"

#include <map>
#include <string>

class Comparator;

// Binary tournament: two members drawn at random (randInt; for a set of two or more the second
// draw is repeated until it differs from the first), the one the comparator prefers wins, and a
// tie is settled by one more draw (below 0.5: the first).
// Parameters: "comparator" (the Comparator* itself, kept and not owned); without it, a
// DominanceComparator of the operator's own.
// execute takes a SolutionSet* and returns one of its members (not a copy). An empty set writes
// "BinaryTournament.execute: the solution set is empty" on standard error and ends the process.
class BinaryTournament : public Operator {
public:
    BinaryTournament(std::map<std::string, void*> parameters);
    ~BinaryTournament() override;
    void* execute(void* object) override;

private:
    Comparator* comparator;
    bool isOwnComparator;
};
