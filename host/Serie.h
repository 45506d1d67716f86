#pragma once

#include <Date.h>
#include <Enum.h>
#include <Interval.h>
#include <SerieType.h>
#include <Unit.h>

#include <map>

// A time series of one type and unit.
//
// Behaviour of the stand-in: values are kept by date, apart from the interval. A value may be
// written at any date, also outside the series' interval; setInterval keeps every value already
// written; a date never written reads 0.0.
class Serie {
public:
    Serie(const Interval& interval, Enum<SerieType> serieType, const Enum<Unit>& unit);

    const Interval& getInterval() const { return interval; }
    void setInterval(const Interval& newInterval);

    const Enum<SerieType>& getSerieType() const { return serieType; }
    const Enum<Unit>& getUnit() const { return unit; }

    void setValue(const Date& date, double value);
    double getValue(const Date& date) const;

    // Writes value at every date of the series' own interval.
    void fill(double value);
    // Writes value at every date of the given interval; the series' own interval is unchanged.
    void fill(double value, const Interval& dates);

private:
    Interval interval;
    Enum<SerieType> serieType;
    Enum<Unit> unit;
    std::map<Date, double> values;
};
