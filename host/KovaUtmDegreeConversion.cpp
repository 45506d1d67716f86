/*
 * Converts UTM easting and northing to longitude and latitude through GeographicLib's UTM
 * transverse Mercator, using a zone and hemisphere kept in file-scope state that setUtmZone
 * replaces for every later call.
 */
#include <KovaUtmDegreeConversion.h>

#include <GeographicLib/TransverseMercator.hpp>

#include <stdexcept>

namespace {
constexpr double falseEastingM = 500000.0;
constexpr double southFalseNorthingM = 10000000.0;

int utmZone = 24;
bool isNorth = false;
}  // namespace

std::pair<double, double> KovaUtmDegreeConversion::utmToDegree(double easting, double northing) {
    // Zone 24 gives 6 × 24 − 183 = −39 degrees.
    const double centralMeridianDeg = 6.0 * utmZone - 183.0;
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    // Removes the false easting, and in the south the false northing, before inverting the
    // projection.
    GeographicLib::TransverseMercator::UTM().Reverse(centralMeridianDeg, easting - falseEastingM,
                                                     northing - (isNorth ? 0.0 : southFalseNorthingM),
                                                     latitudeDeg, longitudeDeg);
    return {longitudeDeg, latitudeDeg};
}

void KovaUtmDegreeConversion::setUtmZone(int zone, bool isNorthernHemisphere) {
    if (zone < 1 || zone > 60) throw std::invalid_argument("KovaUtmDegreeConversion::setUtmZone: invalid zone");
    utmZone = zone;
    isNorth = isNorthernHemisphere;
}
