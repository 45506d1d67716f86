#pragma once

#include <Enum.h>

// The southern hemisphere, the default of the host's UTM system (code 1 is "Norte", 'N').
class SouthType : public EnumHemisphereType {
public:
    SouthType() : EnumHemisphereType(0, "Sul", 'S') {}
};
