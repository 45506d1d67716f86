#pragma once

#include <PseudoRandom.h>
#include <Variable.h>

// A real decision variable with its own bounds. Values are not clamped on setValue: the operators
// repair values themselves.
class Real : public Variable {
public:
    // Value 0 in [0, 0].
    Real();
    // A random value lower + u * (upper - lower), one PseudoRandom::randDouble() draw.
    Real(double lower, double upper)
        : value(lower + PseudoRandom::randDouble() * (upper - lower)), lowerBound(lower), upperBound(upper) {}
    Real(double value, double lower, double upper);

    Variable* deepCopy() override;
    double getValue() override { return value; }
    void setValue(double value) override { this->value = value; }
    double getLowerBound() override { return lowerBound; }
    double getUpperBound() override { return upperBound; }
    // The shortest text that reads back as the same double (e.g. 0.1, 1e-07, 2.5).
    std::string toString() override;

    // A copy of other's value and bounds, for solutions that copy their variables in blocks
    // (Variable copies otherwise go through deepCopy).
    enum CopyTag { copyTag };
    Real(const Real& other, CopyTag)
        : Variable(), value(other.value), lowerBound(other.lowerBound), upperBound(other.upperBound) {}

private:
    double value;
    double lowerBound;
    double upperBound;
};
