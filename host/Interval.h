#pragma once

#include <Date.h>
#include <Enum.h>

// The dates of a series or a scenario: from begin to end, both included, one step of the
// periodicity apart (Calendar::incInterval). An interval whose begin lies after its end has no
// date. The default interval is one monthly step, 01/01/2000 to 01/01/2000.
class Interval {
public:
    Interval();
    Interval(const Date& begin, const Date& end, const EnumPeriodicity& periodicity);

    const Date& getBegin() const { return begin; }
    const Date& getEnd() const { return end; }
    const EnumPeriodicity& getPeriodicity() const { return periodicity; }

private:
    Date begin;
    Date end;
    EnumPeriodicity periodicity;
};

// Equal begin, end and periodicity code.
bool operator==(const Interval& a, const Interval& b);
inline bool operator!=(const Interval& a, const Interval& b) { return !(a == b); }
