#pragma once

#include <Enum.h>
#include <Hemisphere.h>

#include <map>
#include <string>

// Configuration records of the host. The importer never reads them; their field names are ours,
// their meanings lie in the host, except the UTM zone and hemisphere that the host's coordinate
// conversion defaults to.
namespace ConfigurationHeader {

// Colour of a reservoir drawn at or above a fill threshold (percent).
struct CoreReservoirColor {
    int red;
    int green;
    int blue;
    double threshold;
};

struct SystemConfiguration {
    int precision = 5;
    int utmZone = 24;
    EnumHemisphereType hemisphere = SouthType();
    bool flag1 = false;
    bool flag2 = true;
    bool flag3 = true;
    bool flag4 = false;
    bool flag5 = true;
    int limit1 = 50;
    int limit2 = 20;
    std::string serviceHost = "localhost";
    int servicePort = 80;
    std::string servicePath;
    bool flag6 = false;
    std::map<int, int> entries;
};

}  // namespace ConfigurationHeader
