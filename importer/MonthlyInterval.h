#pragma once

#include <Date.h>
#include <Interval.h>

// The monthly simulation interval of a project: from day 1 of start's month to day 1 of the
// month before the same month years later, with the periodicity (1, "Mensal", "%m/%Y").
// start must be a day 1. A length that would wrap the year throws std::out_of_range "stoul",
// as a value too large for the conversion.
Interval monthlyInterval(const Date& start, unsigned int years);
