/*
 * Tests whether a demand's series stays at the drain level over an interval, and builds a drain
 * from a demand's position, id and name.
 */
#include "importer/DrainRule.h"

#include <Calendar.h>
#include <NumericalUtils.h>

bool holdsOnlyDrainValues(const Serie& demand, const Interval& interval) {
    // The step comes from the calendar at each date, so dates follow the interval's periodicity;
    // the first value under 1000 ends the walk.
    for (Date date = interval.getBegin(); date <= interval.getEnd(); date += Calendar::incInterval(date, interval)) {
        if (NumericalUtils::subtractDoubles(demand.getValue(date), 1000.0, 1e-6) < 0) return false;
    }
    return true;
}

std::shared_ptr<DrainDemand> makeDrain(const Demand& demand) {
    const std::shared_ptr<DrainDemand> drain = std::make_shared<DrainDemand>();
    drain->setX(demand.getX());
    drain->setY(demand.getY());
    drain->id = demand.id;
    drain->setName(std::string(demand.getName()));
    return drain;
}
