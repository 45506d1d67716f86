#pragma once

#include <SolutionSet.h>

// A set that keeps only mutually non-dominated solutions (DominanceComparator), without duplicates.
class NonDominatedSolutionList : public SolutionSet {
public:
    NonDominatedSolutionList();

    // Takes ownership of solution in every case. When a member dominates it, or a member has the
    // same objective values, it is deleted and add returns false. Otherwise the members it
    // dominates are deleted and removed, it is appended, and add returns true.
    bool add(Solution* solution) override;
};
