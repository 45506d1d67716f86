/*
 * Tests conversion of UTM easting and northing to longitude and latitude in degrees. The zone is
 * set beforehand through a static setter, so it is state shared by every test in the program.
 */
#include <KovaUtmDegreeConversion.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Expected values: the zone's central meridian (6 * zone - 183) on the equator, and two points of
// the legacy sample projects converted on WGS84 (their fixtures README gives them to 4 decimals).
struct UtmCase {
    std::string name;
    int zone;
    bool isNorth;
    double easting, northing;
    double longitudeDeg, latitudeDeg, toleranceDeg;
};

class KovaUtmDegreeConversionTest : public ::testing::TestWithParam<UtmCase> {
protected:
    // Restores zone 24 south after each case, so later tests, including the default-zone test, see
    // the zone they expect.
    void TearDown() override { KovaUtmDegreeConversion::setUtmZone(24, false); }
};

TEST_P(KovaUtmDegreeConversionTest, GivesLongitudeThenLatitude) {
    const UtmCase& c = GetParam();
    KovaUtmDegreeConversion::setUtmZone(c.zone, c.isNorth);
    const auto degrees = KovaUtmDegreeConversion::utmToDegree(c.easting, c.northing);
    EXPECT_NEAR(degrees.first, c.longitudeDeg, c.toleranceDeg);
    EXPECT_NEAR(degrees.second, c.latitudeDeg, c.toleranceDeg);
}

INSTANTIATE_TEST_SUITE_P(Cases, KovaUtmDegreeConversionTest,
    ::testing::ValuesIn(std::vector<UtmCase>{
        {"zone24SouthEquator", 24, false, 500000.0, 10000000.0, -39.0, 0.0, 1e-9},
        {"zone24NorthEquator", 24, true, 500000.0, 0.0, -39.0, 0.0, 1e-9},
        {"zone23SouthEquator", 23, false, 500000.0, 10000000.0, -45.0, 0.0, 1e-9},
        {"oros", 24, false, 509215.4, 9310412.75, -38.9167, -6.2387, 5e-5},
        {"fogareiro", 24, false, 455630.0, 9417480.0, -39.4004, -5.2700, 5e-5},
    }),
    [](const auto& info) { return info.param.name; });

TEST(KovaUtmDegreeConversionDefault, IsZone24South) {
    const auto degrees = KovaUtmDegreeConversion::utmToDegree(500000.0, 10000000.0);
    EXPECT_NEAR(degrees.first, -39.0, 1e-9);
    EXPECT_NEAR(degrees.second, 0.0, 1e-9);
}

TEST(KovaUtmDegreeConversionZone, OutsideOneToSixtyIsRefused) {
    EXPECT_THROW(KovaUtmDegreeConversion::setUtmZone(0, false), std::invalid_argument);
    // Valid zones are 1 to 60; 0 and 61 throw whatever the hemisphere.
    EXPECT_THROW(KovaUtmDegreeConversion::setUtmZone(61, true), std::invalid_argument);
}
}  // namespace
