#pragma once

class SolutionSet;

// Exclusive hypervolume contributions of the members of a set, for minimised objectives.
// The reference point lies offset beyond the set's own worst value in every objective (no
// normalisation). The contribution of a member is the volume that only it dominates: 0 for a
// dominated member and for every copy of a duplicated point; a member not strictly inside the
// reference box gets 0 and covers nothing. Dominated members and copies still cover the others.
// Two objectives take one sort and three one sweep (O(n log n) for mutually non-dominated members);
// beyond, each member's box less the part the others cover, measured slice by slice.
class FastHypervolume {
public:
    FastHypervolume();
    explicit FastHypervolume(double offset);

    // Sets every member's crowding distance to its contribution; the set's order is unchanged.
    void computeHVContributions(SolutionSet* set);

private:
    double offset;
};
