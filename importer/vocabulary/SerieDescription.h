#pragma once

#include <SerieType.h>
#include <Unit.h>

// Names one series that an element kind carries, with its unit.
struct SerieDescription {
    SerieType serieType;
    Unit unit;
};
