/*
 * Writes reservoir data read from legacy rows: the three volumes, the elevation-area-volume curve,
 * and the monthly net evaporation split into two series. The volume and curve writers read the
 * reservoir's info record, change it and write it back through setReservoirInfo. The evaporation
 * split walks the interval through fillByMonth.
 */
#include "importer/ReservoirSupport.h"

#include "importer/SerieFill.h"

#include <NumericalUtils.h>

void setVolumes(Reservoir& reservoir, const Legacy::Row& row, std::size_t initialColumn, std::size_t minimumColumn,
                std::size_t maximumColumn, const std::string& operation) {
    ReservoirInfo info = reservoir.getReservoirInfo();
    // operation goes to every field read, so that a failing read names its caller.
    info.initialVolume = Legacy::toDouble(Legacy::field(row, initialColumn, operation));
    info.minimumVolume = Legacy::toDouble(Legacy::field(row, minimumColumn, operation));
    info.maximumVolume = Legacy::toDouble(Legacy::field(row, maximumColumn, operation));
    info.infoFlag = false;
    reservoir.setReservoirInfo(info);
}

void setCurveRows(Reservoir& reservoir, const std::vector<Legacy::Row>& rows, const std::array<std::size_t, 3>& columns,
                  const std::string& operation) {
    std::vector<std::vector<double>> cav;
    for (const Legacy::Row& row : rows) {
        std::vector<double> point;
        for (std::size_t column : columns) point.push_back(Legacy::toDouble(Legacy::field(row, column, operation)));
        cav.push_back(point);
    }
    ReservoirInfo info = reservoir.getReservoirInfo();
    info.cav = cav;
    reservoir.setReservoirInfo(info);
}

void fillNetEvaporation(const Interval& interval, const std::vector<double>& values, Serie& precipitation,
                        Serie& evapotranspiration) {
    fillByMonth(interval, values.size(), [&](const Date& date, std::size_t month) {
        const double x = values[month];
        // Example: a January value of -30 gives evaporation 0 and precipitation 30 on each January
        // date; a February value of 120 gives evaporation 120 and precipitation 0.
        if (NumericalUtils::subtractDoubles(x, 0.0, 1e-6) >= 0.0) {
            evapotranspiration.setValue(date, x);
            precipitation.setValue(date, 0.0);
        } else {
            evapotranspiration.setValue(date, 0.0);
            precipitation.setValue(date, -x);
        }
    });
    precipitation.setInterval(interval);
    evapotranspiration.setInterval(interval);
}
