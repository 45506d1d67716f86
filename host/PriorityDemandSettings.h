#pragma once

#include <PrioritySettings.h>

// Priority settings of a demand or a drain. Its per-state series are water demands (m³/s).
class PriorityDemandSettings : public PrioritySettings {
public:
    using PrioritySettings::PrioritySettings;
};
