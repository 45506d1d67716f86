/*
 * Walks an interval's dates and maps each date to a value index, either by calendar month or by
 * position. It also applies this to each element's series of one type from a query answer.
 * fillSeriesFromRows converts an element's rows to values first, then hands a writer closure to
 * one of the two walks, and only then sets the series' interval.
 */
#include "importer/SerieFill.h"

#include "importer/LegacyRow.h"

#include <Calendar.h>
#include <Serie.h>

#include <vector>

void fillByMonth(const Interval& interval, std::size_t count, const DateValueWriter& write) {
    for (Date date = interval.getBegin(); date <= interval.getEnd(); date += Calendar::incInterval(date, interval)) {
        const std::size_t month = date.getMonth();
        // With count 3, January to March dates get indices 0 to 2 and later months are skipped;
        // with count 12 every date is written.
        if (month >= 1 && month <= count) write(date, month - 1);
    }
}

void fillInOrder(const Interval& interval, std::size_t count, const DateValueWriter& write) {
    std::size_t k = 0;
    // Example: 5 values over a 3-date interval write indices 0 to 2 only.
    for (Date date = interval.getBegin(); k < count && date <= interval.getEnd();
         date += Calendar::incInterval(date, interval))
        write(date, k++);
}

void fillSeriesFromRows(const QueryResult& result, SerieType type, const Interval& interval,
                        const std::map<unsigned int, std::shared_ptr<Element>>& elements, FillRule rule,
                        const std::string& operation) {
    for (const auto& [id, rows] : result) {
        const auto found = elements.find(id);
        if (found == elements.end()) continue;
        const std::shared_ptr<Serie> serie = found->second->getSerie(type);
        if (!serie) continue;  // an element without an input-series container has nothing to fill
        std::vector<double> values;
        for (const auto& row : rows) values.push_back(Legacy::toDouble(Legacy::field(row, 1, operation)));
        // The writer captures values by reference; it is used only within this iteration, while
        // values still lives.
        const DateValueWriter write = [&](const Date& date, std::size_t i) { serie->setValue(date, values[i]); };
        if (rule == FillRule::ByMonth) fillByMonth(interval, values.size(), write);
        else fillInOrder(interval, values.size(), write);
        serie->setInterval(interval);
    }
}
