#pragma once

#include "importer/BrenmoorProjectManager.h"

#include <Date.h>
#include <Element.h>
#include <Interval.h>
#include <SerieType.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

// The two ways the importer turns the rows of one element into series values, walking the
// interval from its first date while the date is not after its last, one interval step at a time.
// write(date, index) receives the index of the value that date takes.
using DateValueWriter = std::function<void (const Date&, std::size_t)>;

// Month-indexed: each date takes the value of its calendar month (index 0 for January); dates
// whose month has no value (index >= count) are skipped.
void fillByMonth(const Interval& interval, std::size_t count, const DateValueWriter& write);

// In order: the k-th date takes value k; the walk stops when the values or the dates run out.
void fillInOrder(const Interval& interval, std::size_t count, const DateValueWriter& write);

enum class FillRule { ByMonth, InOrder };

// The series loaders' routine over a query answer of (id, value) rows: for each key that names
// one of elements, ascending, converts every row's value, writes them into the element's series
// of type by rule and sets that series' interval. An answer without rows touches nothing.
// operation names the caller in the message of a row shorter than two fields.
void fillSeriesFromRows(const QueryResult& result, SerieType type, const Interval& interval,
                        const std::map<unsigned int, std::shared_ptr<Element>>& elements, FillRule rule,
                        const std::string& operation);
