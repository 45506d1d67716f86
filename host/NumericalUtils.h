#pragma once

class NumericalUtils {
public:
    // a - b, or exactly 0.0 when |a - b| <= tolerance, so that callers can test the sign of a
    // difference without tripping on rounding.
    static double subtractDoubles(double a, double b, double tolerance);
};
