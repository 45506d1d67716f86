/*
 * Builds a project's monthly interval from its start and length in years.
 */
#include "importer/MonthlyInterval.h"

#include <Enum.h>

#include <limits>
#include <stdexcept>

Interval monthlyInterval(const Date& start, unsigned int years) {
    // The sum is taken in 64 bits so it cannot wrap before the check.
    const unsigned long long endYear = static_cast<unsigned long long>(start.getYear()) + years;
    if (endYear > std::numeric_limits<unsigned int>::max()) throw std::out_of_range("stoul");
    Date end = start;
    end.setYear(static_cast<unsigned int>(endYear));
    // Start 1/2020, 2 years: end 1/1/2022 becomes 31/12/2021, then 1/12/2021.
    --end;
    end.setDay(1, end.getMonth(), end.getYear());
    return Interval(start, end, EnumPeriodicity(1, "Mensal", "%m/%Y"));
}
