#pragma once

#include <Enum.h>
#include <Unit.h>

// Maps a unit code to the host's record for it.
class EnumUnitFactoryByType {
public:
    // The stored record, alive for the whole run. Code 13 gives MG ("Mg"): KG shares the code and
    // cannot be told apart. A code that names no unit (14, or anything outside 0 to 16) throws
    // std::invalid_argument.
    static const Enum<Unit>& makeUnit(const Unit& unit);
};
