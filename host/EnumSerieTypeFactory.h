#pragma once

#include <Enum.h>
#include <SerieType.h>

// Maps a series-type code to the host's record for it.
class EnumSerieTypeFactory {
public:
    // The stored record, alive for the whole run. A code that names no series type (4, 6, 8, or
    // anything outside 0 to 42) throws std::invalid_argument.
    static const Enum<SerieType>& makeSerieType(const SerieType& type);
};
