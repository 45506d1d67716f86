/*
 * Stores begin, end and periodicity. Equality compares periodicity by code only, so names and
 * formats are ignored.
 */
#include <Interval.h>

Interval::Interval() : periodicity(1, "Mensal", "%m/%Y") {}

Interval::Interval(const Date& begin, const Date& end, const EnumPeriodicity& periodicity)
    : begin(begin), end(end), periodicity(periodicity) {}

bool operator==(const Interval& a, const Interval& b) {
    return a.getBegin() == b.getBegin() && a.getEnd() == b.getEnd() &&
           a.getPeriodicity().getCode() == b.getPeriodicity().getCode();
}
