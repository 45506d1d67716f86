#pragma once

#include <PrioritySettings.h>

// Priority settings of a reservoir. Its per-state series are target volumes (dimensionless).
class PriorityReservoirSettings : public PrioritySettings {
public:
    using PrioritySettings::PrioritySettings;

    // Whether the reservoir belongs to the hydrological-state system; false on new settings.
    bool getIsHydrologicalStateSystem() const { return isHydrologicalStateSystem; }
    void setIsHydrologicalStateSystem(bool value) { isHydrologicalStateSystem = value; }

private:
    bool isHydrologicalStateSystem = false;
};
