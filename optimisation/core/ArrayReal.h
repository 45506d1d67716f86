#pragma once

#include <Variable.h>

#include <string>
#include <vector>

class Problem;

// A decision variable holding a whole vector of reals, one per problem variable, with the bounds
// of each element read from the problem on every call (nothing is cached).
// The index-less operations of Variable make no sense for an array: they report an error (the
// reads end the process, setValue(double) only prints). Use the indexed operations.
// An index is valid when 0 <= index < getLength(). An invalid index ends the process for the
// reads (message on standard error); setValue(int, double) prints the same message on standard
// output, stores nothing and returns.
class ArrayReal : public Variable {
public:
    // No elements, no problem.
    ArrayReal();
    // size elements, each lower + r * (upper - lower) for one draw r of PseudoRandom::randDouble(),
    // in index order (a size below 0 counts as 0). problem is not owned and must outlive the array.
    ArrayReal(int size, Problem* problem);
    // Copies other's problem pointer, length and elements.
    ArrayReal(ArrayReal* other);
    ~ArrayReal() override;

    // Returns a new ArrayReal copied from this one; the caller deletes it.
    Variable* deepCopy() override;
    double getValue() override;
    void setValue(double value) override;
    double getLowerBound() override;
    double getUpperBound() override;
    // The elements in index order, separated by one blank, each as a default-formatted stream
    // writes a double (0.5, 1e-07); an empty array gives the empty text.
    std::string toString() override;

    int getLength();
    double getValue(int index);
    void setValue(int index, double value);
    double getLowerBound(int index);
    double getUpperBound(int index);

private:
    std::vector<double> values;
    Problem* problem;
    int length;
};
