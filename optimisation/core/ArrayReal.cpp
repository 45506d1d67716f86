/*
 * Implements an array-valued decision variable as a vector of doubles plus an explicit length,
 * filled at construction with uniform draws inside the problem's bounds. The indexed accessors
 * check the index against length before touching the vector or the problem.
 */
#include "optimisation/core/ArrayReal.h"

#include <Problem.h>
#include <PseudoRandom.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

ArrayReal::ArrayReal() : problem(nullptr), length(0) {}

ArrayReal::ArrayReal(int size, Problem* problem)
    : values(size > 0 ? size : 0, 0.0), problem(problem), length(size > 0 ? size : 0) {
    for (int i = 0; i < length; ++i) {
        const double r = PseudoRandom::randDouble();
        const double upper = problem->getUpperLimit(i);
        const double lower = problem->getLowerLimit(i);
        // With lower -5, upper 5 and r 0.25 the element becomes -5 + 0.25 * 10 = -2.5.
        values[i] = lower + r * (upper - lower);
    }
}

ArrayReal::ArrayReal(ArrayReal* other)
    : values(other->values.begin(), other->values.begin() + other->length),
      problem(other->problem),
      length(other->length) {}

ArrayReal::~ArrayReal() = default;

Variable* ArrayReal::deepCopy() {
    return new ArrayReal(this);
}

double ArrayReal::getValue() {
    std::cerr << "ERROR: ArrayReal::getValue() without index" << std::endl;
    exit(-1);
}

void ArrayReal::setValue(double) {
    // Unlike the other index-less calls, this one returns, so the caller carries on with nothing
    // changed.
    std::cout << "ERROR: ArrayReal::setValue(value) without index" << std::endl;
}

double ArrayReal::getLowerBound() {
    std::cerr << "ERROR: ArrayReal::getLowerBound() without index" << std::endl;
    exit(-1);
}

double ArrayReal::getUpperBound() {
    std::cerr << "ERROR: ArrayReal::getUpperBound() without index" << std::endl;
    exit(-1);
}

std::string ArrayReal::toString() {
    std::ostringstream text;
    for (int i = 0; i < length; ++i) {
        // The separator goes before every element but the first: elements 1 and 2.5 give "1 2.5".
        if (i > 0) {
            text << ' ';
        }
        text << values[i];
    }
    return text.str();
}

int ArrayReal::getLength() {
    return length;
}

double ArrayReal::getValue(int index) {
    // For a default-constructed array the length is 0, so every index fails here before the null
    // problem could be reached.
    if (index < 0 || index >= length) {
        std::cerr << "ArrayReal.getValue: index value (" << index << ") invalid" << std::endl;
        exit(-1);
    }
    return values[index];
}

void ArrayReal::setValue(int index, double value) {
    if (index < 0 || index >= length) {
        std::cout << "ArrayReal.getValue: index value (" << index << ") invalid" << std::endl;
        return;
    }
    values[index] = value;
}

double ArrayReal::getLowerBound(int index) {
    if (index < 0 || index >= length) {
        std::cerr << "ArrayReal.getValue: index value (" << index << ") invalid" << std::endl;
        exit(-1);
    }
    // The bounds are read from the problem on each call, so the problem must still exist.
    return problem->getLowerLimit(index);
}

double ArrayReal::getUpperBound(int index) {
    if (index < 0 || index >= length) {
        std::cerr << "ArrayReal.getValue: index value (" << index << ") invalid" << std::endl;
        exit(-1);
    }
    return problem->getUpperLimit(index);
}
