#pragma once

#include "importer/LegacyRow.h"

#include <Interval.h>
#include <Reservoir.h>
#include <Serie.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Reservoir data both generations write the same way, from columns each generation names.

// Volumes from the row's initial, minimum and maximum columns; the record is read whole, changed
// and assigned back, so its other fields keep their values. infoFlag becomes false.
void setVolumes(Reservoir& reservoir, const Legacy::Row& row, std::size_t initialColumn, std::size_t minimumColumn,
                std::size_t maximumColumn, const std::string& operation);

// Replaces the elevation-area-volume curve by one row of three values per row, in order: the
// values of the three columns given.
void setCurveRows(Reservoir& reservoir, const std::vector<Legacy::Row>& rows, const std::array<std::size_t, 3>& columns,
                  const std::string& operation);

// Net evaporation, one value per calendar month (January first), over interval: a value that is
// not negative (within 1e-6) is evaporation, a negative one precipitation, and every date written
// gets a value in both series. Dates of months without a value are not written. Both series then
// take interval.
void fillNetEvaporation(const Interval& interval, const std::vector<double>& values, Serie& precipitation,
                        Serie& evapotranspiration);
