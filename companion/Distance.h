#pragma once

class Solution;
class SolutionSet;

// Distances between solutions, and the crowding distance of the ranking-and-crowding survival.
class Distance {
public:
    // Sets the crowding distance of every member of set, over its first numberOfObjectives
    // objectives, and leaves the order of the set unchanged.
    // - A set of one or two members: every member gets +infinity.
    // - Otherwise each member starts at 0; per objective, the members are ordered by that value
    //   (stable; NaN last), the first and the last get +infinity, and each other member adds the
    //   gap between its two neighbours divided by the objective's range.
    // - An objective whose range is 0 (flat), not finite or NaN adds nothing to anyone, so no
    //   distance is ever NaN.
    void crowdingDistanceAssignment(SolutionSet* set, int numberOfObjectives);

    // Euclidean distance between the decision variables of a and b (their scalar values), over
    // the variables both have.
    double distanceBetweenSolutions(Solution* a, Solution* b);
};
