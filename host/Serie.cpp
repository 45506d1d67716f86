/*
 * Keeps a series' values in a map by date; unwritten dates read 0.0, and filling walks the
 * interval step by step.
 */
#include <Serie.h>

#include <Calendar.h>

Serie::Serie(const Interval& interval, Enum<SerieType> serieType, const Enum<Unit>& unit)
    : interval(interval), serieType(serieType), unit(unit) {}

void Serie::setInterval(const Interval& newInterval) {
    interval = newInterval;
}

void Serie::setValue(const Date& date, double value) {
    values[date] = value;
}

double Serie::getValue(const Date& date) const {
    const auto found = values.find(date);
    return found == values.end() ? 0.0 : found->second;
}

void Serie::fill(double value) {
    fill(value, interval);
}

void Serie::fill(double value, const Interval& dates) {
    // Each step adds the calendar's increment for the interval from the current date; begin and
    // end are both written.
    for (Date date = dates.getBegin(); date <= dates.getEnd(); date += Calendar::incInterval(date, dates)) {
        values[date] = value;
    }
}
