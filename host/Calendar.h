#pragma once

#include <Date.h>
#include <Interval.h>

// Steps through the dates of an interval.
class Calendar {
public:
    // Days from date to the next date of the interval. The stand-in knows the monthly periodicity
    // (code 1) only: the next date is the same day of the next month, or that month's last day
    // when it is shorter, so day 1 steps to day 1 (31 days from 01/01, 29 from 01/02/2000).
    // Another periodicity throws std::invalid_argument.
    static int incInterval(const Date& date, const Interval& interval);
};
