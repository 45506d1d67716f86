#pragma once

#include "importer/LegacyRow.h"

#include <HydrologicalStateConfiguration.h>
#include <PrioritySettings.h>
#include <Scenario.h>
#include <SettingsManager.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Priority work the reservoir and demand loaders of both generations do the same way.

// The settings the scenario keeps for id, as T (PriorityDemandSettings, PriorityReservoirSettings).
// Throws std::invalid_argument "Passed element is not valid for element setting" when it keeps
// none or settings of another kind.
template <class T>
std::shared_ptr<T> findSettings(const Scenario& scenario, unsigned int id) {
    const std::shared_ptr<T> settings = std::dynamic_pointer_cast<T>(scenario.settingsManager->getSettings(id));
    if (!settings) throw std::invalid_argument("Passed element is not valid for element setting");
    return settings;
}

// The hydrological-state configuration of a priority scenario; another scenario throws
// std::invalid_argument "<operation>: not a priority scenario".
std::shared_ptr<HydrologicalStateConfiguration> stateConfiguration(const Scenario& scenario,
                                                                   const std::string& operation);

// A legacy priority, truncated toward zero and held within the range of the target type: converting
// a double outside it is undefined, and a negative per-state priority (the host keeps them unsigned)
// would otherwise wrap into the largest one. So -2.5 gives -2 as a priority and 0 as a per-state
// priority. A text that is no number throws "stod"; "nan" throws std::out_of_range
// "<operation>: priority is not a number".
int toPriority(const std::string& text, const std::string& operation);
unsigned int toStatePriority(const std::string& text, const std::string& operation);

// Row i of one element (priority at [1]) gives the priority of state i + 1, pair i of the
// settings. Rows beyond the settings' pairs name no state and are skipped.
void setStatePriorities(PrioritySettings& settings, const std::vector<Legacy::Row>& rows,
                        const std::string& operation);
