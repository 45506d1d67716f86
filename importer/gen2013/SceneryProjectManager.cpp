/*
 * Drives a whole 2013 import. It reads the general row, builds the monthly interval and a priority
 * scenario, and refuses tactical projects. Next it sets up the hydrological states when flagged,
 * then creates every element kind's elements and loaders. All loaders share one progress bar,
 * sized to the total step count. The result codes are 2 for a missing general table, 1 for a
 * tactical project, 0 for a cancelled load and 3 for success with the scenario.
 */
#include "importer/gen2013/SceneryProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/LegacyRow.h"
#include "importer/MonthlyInterval.h"
#include "importer/gen2013/ElementBdIdFactory.h"
#include "importer/gen2013/ElementProjectManagerFactory.h"

#include <ElementFactory.h>
#include <ExecutionContinuous.h>
#include <HydrologicalStateType.h>
#include <KOVACoreProgressBar.h>
#include <PriorityScenario.h>
#include <ScenarioFactory.h>
#include <StringUtils.h>

#include <map>
#include <stdexcept>

namespace Brenmoor2013 {
const std::string SceneryProjectManager::sceneryGeneralInfoTable = "Tk_Gerais";
const std::string SceneryProjectManager::sceneryXValuesTable = "BrnFrontEH";
// Loaders are created and run in this order, so reservoirs load first and links last.
const std::vector<ElementType> SceneryProjectManager::vecOfElementType = {
    ElementType::Reservoir, ElementType::HumanDemand, ElementType::Junction, ElementType::NaturalLink};

SceneryProjectManagerRet SceneryProjectManager::load(std::function<bool (long, long)> progress) {
    const QueryResult general = BrenmoorProjectManager::getInstance()->getTable(sceneryGeneralInfoTable);
    if (general.empty()) return importResult(2);
    // Only the first entry of the table, and the first row in it, is read.
    const std::vector<std::vector<std::string>>& rows = general.begin()->second;
    const std::vector<std::string>& row = rows.front();
    // The length check covers indices up to 9, because columns 8 and 9 are read directly below.
    if (row.size() < 10) throw std::out_of_range("SceneryProjectManager::load: row too short");

    const Interval interval = loadInterval(rows);
    // The scenario is built before the tactical check, so a tactical project discards it and
    // returns code 1.
    std::shared_ptr<Scenario> scenario = makeSceneryInstance(interval);
    const bool hydrologicalStateFlag = Legacy::isSet(row[9]);
    const bool tacticalFlag = Legacy::isSet(row[8]);
    if (tacticalFlag) return importResult(1);
    // The state configuration must exist before the elements load, because the reservoir steps
    // read it.
    if (hydrologicalStateFlag) loadHydrologicalState(scenario);
    if (!loadElements(scenario, progress)) return importResult(0);
    return importResult(3, scenario);
}

Interval SceneryProjectManager::loadInterval(const std::vector<std::vector<std::string>>& rows) {
    const std::string operation = "SceneryProjectManager::loadInterval";
    if (rows.empty()) throw std::out_of_range(operation + ": no row");
    const std::vector<std::string>& row = rows.front();
    // Only the part before the first blank is parsed. For example, "15/03/2010 00:00" gives
    // "15/03/2010".
    const std::vector<std::string> pieces = StringUtils::split(Legacy::field(row, 5, operation), ' ');
    Date start = Date::fromString(pieces.front(), "%d/%m/%Y");
    // The start moves to the first of its month, so 15/03/2010 becomes 01/03/2010.
    start.setDay(1, start.getMonth(), start.getYear());
    return monthlyInterval(start, Legacy::toUnsigned32(Legacy::field(row, 6, operation)));
}

std::shared_ptr<Scenario> SceneryProjectManager::makeSceneryInstance(const Interval& interval) {
    const std::shared_ptr<ExecutionMethod> method = std::make_shared<ExecutionContinuous>();
    // loadHydrologicalState casts this scenario to PriorityScenario, so the scenario type built
    // here must stay PriorityScenario.
    return ScenarioFactory<PriorityScenario>::make(method, interval, "");
}

void SceneryProjectManager::loadHydrologicalState(std::shared_ptr<Scenario> scenario) {
    const std::shared_ptr<HydrologicalStateConfiguration> configuration =
        std::dynamic_pointer_cast<PriorityScenario>(scenario)->getHydrologicalStateConfiguration();
    configuration->setCurrentHydrologicalStateType(DefaultHydrologicalType());
    const QueryResult result = BrenmoorProjectManager::getInstance()->query("select * from " + sceneryXValuesTable, false);
    std::vector<double> xValues;
    for (const auto& entry : result)
        xValues.push_back(Legacy::toDouble(Legacy::field(entry.second.front(), 1, "SceneryProjectManager::loadHydrologicalState")));
    configuration->setXValues(xValues);
}

bool SceneryProjectManager::loadElements(std::shared_ptr<Scenario> scenario, std::function<bool (long, long)> progress) {
    unsigned int total = 0;
    std::vector<std::shared_ptr<ElementProjectManager>> loaders;
    for (ElementType type : vecOfElementType) {
        std::map<unsigned int, std::shared_ptr<Element>> elements;
        // Each id gets a new element of its type. A repeated id keeps only the last element made
        // for it.
        for (unsigned int id : ElementBdIdFactory::makeVectorOfBdIds(type)) elements[id] = ElementFactory::make(type);
        loaders.push_back(ElementProjectManagerFactory::make(type, elements, scenario));
        // The bar total is the sum of the step counts. For example, 7 reservoir, 0 demand, 1
        // junction and 0 link steps give 8.
        total += loaders.back()->numOfLambdas();
    }
    KOVACoreProgressBar bar(0, total, progress);
    try {
        for (const std::shared_ptr<ElementProjectManager>& loader : loaders) loader->load(bar);
    } catch (const KOVACoreProgressBar::ProgressCancelException&) {
        return false;
    }
    return true;
}
}  // namespace Brenmoor2013
