#include "importer/gen2010/DemandProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/DrainRule.h"
#include "importer/LegacyRow.h"
#include "importer/LoaderSupport.h"
#include "importer/PrioritySupport.h"
#include "importer/SerieFill.h"
#include "importer/gen2010/SerieProjectManager.h"

#include <ElementType.h>
#include <HydrologicalStateType.h>
#include <PriorityDemandSettings.h>

namespace Brenmoor2010 {
const std::string DemandProjectManager::demandDemandTable = "DemEH";
const std::string DemandProjectManager::demandPriorityTable = "DemPriorEH";

namespace {
const std::string demandColumns = "Dem, Demd";
const std::string priorityColumns = "Dem, Demr";
}  // namespace

DemandProjectManager::DemandProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                           std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void DemandProjectManager::makeLambdas() {
    lambdas = {DemandProjectManager::loadDemandSerie, NodeProjectManager::loadGeneralInfo,
               DemandProjectManager::loadPriority, DemandProjectManager::loadPriorityHydrologicalState,
               DemandProjectManager::loadWaterDemandHydrologicalState};
}

void DemandProjectManager::validElement() {
    checkElementTypes(elements, ElementType::HumanDemand, "DemandProjectManager");
}

unsigned int DemandProjectManager::getElementType() { return 3; }

bool DemandProjectManager::isDrainDemand(std::shared_ptr<Demand> demand) {
    const std::shared_ptr<Serie> serie = demand->getSerie(SerieType::WaterDemand);
    return serie && holdsOnlyDrainValues(*serie, scenario->getInterval());
}

void DemandProjectManager::transformToDrainDemand(unsigned int id, std::shared_ptr<Demand> demand) {
    elements[id] = makeDrain(*demand);
}

// The drains replace their demands here, before the node step hands the elements to the scenario.
void DemandProjectManager::loadDemandSerie(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<DemandProjectManager*>(loader);
    SerieProjectManager::load(SerieType::WaterDemand, self->scenario->getInterval(), demandDemandTable, self->elements,
                              "Dem", "Demd", whereEH1);
    for (const auto& [id, element] : self->elements) {
        const std::shared_ptr<Demand> demand = std::dynamic_pointer_cast<Demand>(element);
        if (demand && self->isDrainDemand(demand)) self->transformToDrainDemand(id, demand);
    }
    tick(bar);
}

void DemandProjectManager::loadPriority(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<DemandProjectManager*>(loader);
    const std::string operation = "DemandProjectManager::loadPriority";
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select " + priorityColumns + " from " + demandPriorityTable + " " + whereEH1, false);
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Element> element = findElement<Element>(self->elements, id);
        if (!element) continue;
        settingsOf<PriorityDemandSettings>(*self->scenario, element->id)->priority =
            truncatePriority(Legacy::toDouble(Legacy::field(rows.front(), 1, operation)), operation);
    }
    tick(bar);
}

void DemandProjectManager::loadPriorityHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<DemandProjectManager*>(loader);
    const std::string operation = "DemandProjectManager::loadPriorityHydrologicalState";
    if (hydrologicalStates(self->scenario, operation)->getCurrentHydrologicalStateType().getCode() ==
        HydrologicalStateType::Default) {
        const QueryResult result = BrenmoorProjectManager::getInstance()->query(
            "select " + priorityColumns + " from " + demandPriorityTable, false);
        setStatePriorities<PriorityDemandSettings>(result, *self->scenario, operation);
    }
    tick(bar);
}

void DemandProjectManager::loadWaterDemandHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<DemandProjectManager*>(loader);
    const std::string operation = "DemandProjectManager::loadWaterDemandHydrologicalState";
    const Interval interval = self->scenario->getInterval();
    const unsigned int states = hydrologicalStates(self->scenario, operation)->getNumOfStates();
    for (unsigned int state = 1; state <= states; ++state) {
        const QueryResult result = BrenmoorProjectManager::getInstance()->query(
            "select " + demandColumns + " from " + demandDemandTable + " where EstHidr = " + std::to_string(state), false);
        fillStateSeries<PriorityDemandSettings>(result, *self->scenario, state, interval, FillRule::ByMonth, operation);
    }
    tick(bar);
}
}  // namespace Brenmoor2010
