#pragma once

class SolutionSet;

// Exclusive hypervolume contributions of the members of a set, for minimised objectives.
// The reference point lies offset beyond the set's own worst value in every objective (no
// normalisation). The contribution of a member is the volume that only it dominates: 0 for a
// dominated member and for every copy of a duplicated point.
// Two objectives take one sort (O(n log n)); more objectives subtract the hypervolume without the
// member from the total, each measured by slicing along the last objective.
class FastHypervolume {
public:
    FastHypervolume();
    explicit FastHypervolume(double offset);

    // Sets every member's crowding distance to its contribution; the set's order is unchanged.
    void computeHVContributions(SolutionSet* set);

private:
    double offset;
};
