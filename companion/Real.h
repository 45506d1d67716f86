#pragma once

#include <Variable.h>

// A real decision variable with its own bounds. Values are not clamped on setValue: the operators
// repair values themselves.
class Real : public Variable {
public:
    // Value 0 in [0, 0]; used for arrays of variables that are filled afterwards.
    Real();
    // A random value lower + u * (upper - lower), one PseudoRandom::randDouble() draw.
    Real(double lower, double upper);
    Real(double value, double lower, double upper);

    Variable* deepCopy() override;
    double getValue() override;
    void setValue(double value) override;
    double getLowerBound() override;
    double getUpperBound() override;
    // The shortest text that reads back as the same double (e.g. 0.1, 1e-07, 2.5).
    std::string toString() override;

    // Sets value and bounds at once (used when copying blocks of variables).
    void assign(double value, double lower, double upper);

private:
    double value;
    double lowerBound;
    double upperBound;
};
