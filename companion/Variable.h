#pragma once

#include <string>

// Interface of a decision variable. Scalar variables answer the index-less operations; array
// variables (ArrayReal) have indexed ones of their own.
// Not copyable: copies go through deepCopy, which keeps the concrete type.
class Variable {
public:
    Variable() = default;
    virtual ~Variable() = default;
    // Returns a new variable of the same type and value; the caller deletes it.
    virtual Variable* deepCopy() = 0;
    virtual double getValue() = 0;
    virtual void setValue(double value) = 0;
    virtual double getLowerBound() = 0;
    virtual double getUpperBound() = 0;
    virtual std::string toString() = 0;

    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
};
