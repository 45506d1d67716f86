#include <Calendar.h>

#include <stdexcept>

namespace {
constexpr int monthly = 1;
}  // namespace

int Calendar::incInterval(const Date& date, const Interval& interval) {
    if (interval.getPeriodicity().getCode() != monthly) {
        throw std::invalid_argument("Calendar::incInterval: unsupported periodicity");
    }
    // Walk forward day by day from the last day of the month: a month has at most 31 days.
    Date next = date;
    int days = 0;
    const unsigned int nextMonth = date.getMonth() == 12 ? 1 : date.getMonth() + 1;
    while (next.getMonth() != nextMonth) {
        next += 1;
        ++days;
    }
    while (next.getDay() < date.getDay()) {
        Date after = next;
        after += 1;
        if (after.getMonth() != nextMonth) break;
        next = after;
        ++days;
    }
    return days;
}
