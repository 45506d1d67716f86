/*
 * Holds the mode and the boundary values by value. The getter returns a copy of the mode, and
 * setXValues copies the whole vector. The state count is just the size of that vector.
 */
#include <HydrologicalStateConfiguration.h>

HydrologicalStateConfiguration::HydrologicalStateConfiguration()
    : currentType(HydrologicalStateType::None, "Sem") {}

Enum<HydrologicalStateType> HydrologicalStateConfiguration::getCurrentHydrologicalStateType() const {
    return currentType;
}

void HydrologicalStateConfiguration::setCurrentHydrologicalStateType(Enum<HydrologicalStateType> type) {
    currentType = type;
}

const std::vector<double>& HydrologicalStateConfiguration::getXValues() const {
    return xValues;
}

void HydrologicalStateConfiguration::setXValues(const std::vector<double>& values) {
    xValues = values;
}

unsigned int HydrologicalStateConfiguration::getNumOfStates() const {
    return static_cast<unsigned int>(xValues.size());
}
