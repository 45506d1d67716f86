#pragma once

#include <vector>

// Objective values of the LZ09 family of two- and three-objective test problems, whose Pareto
// sets are curves in the decision space. A problem class holds one LZ09 and calls objective
// from its evaluation.
//
// Every formula uses PI = 3.141596 (not pi) and its stored multiples: the family's published
// values depend on that constant.
//
// An alphaType outside the set for the number of objectives adds no front term (0), and an
// empty group of variables (too few variables) adds no distance term (0).
class LZ09 {
public:
    LZ09(int numberOfVariables, int numberOfObjectives, int alphaType, int betaType, int psType);

    // Reads numberOfVariables values from x and writes y[0 .. numberOfObjectives - 1], with
    // range checks (std::out_of_range when x or y is too short). An unknown numberOfObjectives,
    // or a psType outside the set for it, leaves y unchanged.
    void objective(std::vector<double>* x, std::vector<double>* y);

    // Writes the front part of each of the dim objectives to alpha; an unknown type writes nothing.
    void alphaFunction(double* alpha, std::vector<double>* x, int dim, int type);
    // The distance term of one group of transformed variables.
    double betaFunction(std::vector<double>* values, int type);
    // Transformed value of variable index (t1: the first variable), two objectives.
    double psfunc2(double x, double t1, int index, int type, int css);
    // Transformed value of variable index (t1, t2: the first two variables), three objectives.
    double psfunc3(double x, double t1, double t2, int index, int type);

private:
    int numberOfVariables;
    int numberOfObjectives;
    int psType;
    int betaType;
    int alphaType;
};
