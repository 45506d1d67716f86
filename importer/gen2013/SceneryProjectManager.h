#pragma once

#include "importer/SceneryProjectManagerRet.h"

#include <ElementType.h>
#include <Interval.h>
#include <Scenario.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brenmoor2013 {
// Drives the import of a 2013 project: the general row, interval and scenario, the refusal of
// tactical projects, the hydrological states, then every element kind's loader under one bar.
class SceneryProjectManager {
public:
    // Needs the database-access singleton. Cancellation gives code 0; other exceptions pass.
    static SceneryProjectManagerRet load(std::function<bool (long, long)> progress);
    // From the first row: start date [5] (dd/mm/yyyy, perhaps followed by a blank and a time),
    // length in years [6].
    static Interval loadInterval(const std::vector<std::vector<std::string>>& rows);
    static std::shared_ptr<Scenario> makeSceneryInstance(const Interval& interval);
    static void loadHydrologicalState(std::shared_ptr<Scenario> scenario);
    // False when the callback cancelled the load.
    static bool loadElements(std::shared_ptr<Scenario> scenario, std::function<bool (long, long)> progress);

    static const std::string sceneryGeneralInfoTable;
    static const std::string sceneryXValuesTable;
    static const std::vector<ElementType> vecOfElementType;
};
}  // namespace Brenmoor2013
