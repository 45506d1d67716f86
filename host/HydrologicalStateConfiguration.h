#pragma once

#include <Enum.h>
#include <HydrologicalStateType.h>

#include <vector>

// The hydrological states of a priority scenario: a mode and the boundary values that define the
// states.
//
// Behaviour of the stand-in: a new configuration has the mode (0, "Sem") and no boundaries. There
// is one state per boundary value, so getNumOfStates() is the number of values last given to
// setXValues (0 until then), whatever the mode.
class HydrologicalStateConfiguration {
public:
    HydrologicalStateConfiguration();

    Enum<HydrologicalStateType> getCurrentHydrologicalStateType() const;
    void setCurrentHydrologicalStateType(Enum<HydrologicalStateType> type);

    const std::vector<double>& getXValues() const;
    void setXValues(const std::vector<double>& values);

    unsigned int getNumOfStates() const;

private:
    Enum<HydrologicalStateType> currentType;
    std::vector<double> xValues;
};
