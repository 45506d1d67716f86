#pragma once

#include <Comparator.h>

// Pareto dominance with constraints: -1 when a dominates b, 1 when b dominates a, 0 otherwise.
// - A feasible solution (violation 0 or less) dominates an infeasible one; of two infeasible
//   solutions the smaller violation dominates, and equal violations dominate neither way.
// - Two feasible solutions: a dominates b when it is no worse in every objective and better in at
//   least one (objectives minimised, over the objectives both have). A comparison with a NaN is never "better", so
//   equal points, and points with NaN, dominate neither way.
class DominanceComparator : public Comparator {
public:
    int compare(void* a, void* b) override;
};
