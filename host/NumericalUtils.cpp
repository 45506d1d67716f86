/*
 * Subtracts with a tolerance: 1.0 and 1.0000001 with tolerance 1e-6 differ by 1e-7, so the result
 * is exactly 0.
 */
#include <NumericalUtils.h>

#include <cmath>

double NumericalUtils::subtractDoubles(double a, double b, double tolerance) {
    const double difference = a - b;
    return std::fabs(difference) <= tolerance ? 0.0 : difference;
}
