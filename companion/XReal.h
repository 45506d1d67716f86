#pragma once

class Solution;

// A view of a solution's scalar decision variables as real values with bounds. The view does not
// own the solution. An index outside [0, variables) writes "XReal.getValue: index value (<i>)
// invalid" (or setValue, getLowerBound, getUpperBound) on standard error and ends the process.
class XReal {
public:
    explicit XReal(Solution* solution);

    double getValue(int i);
    void setValue(int i, double value);
    double getLowerBound(int i);
    double getUpperBound(int i);
    int size();
    int getNumberOfDecisionVariables();
    Solution* getSolution();

private:
    void checkIndex(const char* operation, int i);

    Solution* solution;
};
