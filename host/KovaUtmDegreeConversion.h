#pragma once

#include <utility>

// Converts UTM coordinates of the host's system to geographic degrees on WGS84.
//
// Behaviour of the stand-in: the system is zone 24, southern hemisphere (the host's default system
// configuration) until setUtmZone changes it for the whole process; not thread-safe. Any easting
// and northing are converted, also outside the zone's usual range (no range check), so legacy
// coordinates never stop an import.
class KovaUtmDegreeConversion {
public:
    // (longitude, latitude) in degrees: X first. (500000, 10000000) in zone 24 South is (-39, 0).
    static std::pair<double, double> utmToDegree(double easting, double northing);

    // zone 1 to 60; another zone throws std::invalid_argument.
    static void setUtmZone(int zone, bool isNorthernHemisphere);
};
