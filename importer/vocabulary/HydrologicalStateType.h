#pragma once

#include <Enum.h>

// Hydrological-state modes of a priority scenario. A new configuration is (0, "Sem"); the
// importer switches it to DefaultHydrologicalType when the project has states. The enumerator
// names are ours.
enum class HydrologicalStateType : int {
    None = 0,
    Default = 1,
    ByReservoir = 2,
    ByReservoirMonthly = 3,
};

class DefaultHydrologicalType : public Enum<HydrologicalStateType> {
public:
    DefaultHydrologicalType() : Enum<HydrologicalStateType>(HydrologicalStateType::Default, "Padrão") {}
};
