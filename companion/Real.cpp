/*
 * Holds Real's explicit-value constructor, its deep copy and its text form.
 */
#include <Real.h>

#include <charconv>

Real::Real() : value(0.0), lowerBound(0.0), upperBound(0.0) {}

Real::Real(double value, double lower, double upper) : value(value), lowerBound(lower), upperBound(upper) {}

Variable* Real::deepCopy() {
    return new Real(value, lowerBound, upperBound);
}

std::string Real::toString() {
    char text[32];
    // 32 characters hold any double's shortest form, so this always fits.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
