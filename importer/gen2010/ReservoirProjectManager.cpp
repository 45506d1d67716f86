/*
 * Loads the reservoirs of a 2010 project in nine steps: the shared node step, then volumes, the
 * hydrological-system flag, the elevation-area-volume curve, net evaporation and target volume.
 * After those come priority, then the per-state priority and per-state target volume. Each step
 * queries one legacy table, matches answer keys to the loader's reservoirs, and writes into the
 * reservoir, its series, or its PriorityReservoirSettings in the scenario. Steps that reach
 * settings look them up by reservoir->id, so they depend on the node step having set that id.
 */
#include "importer/gen2010/ReservoirProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/LegacyRow.h"
#include "importer/LoaderSupport.h"
#include "importer/PrioritySupport.h"
#include "importer/ReservoirSupport.h"
#include "importer/gen2010/SerieProjectManager.h"

#include <ElementType.h>
#include <PriorityReservoirSettings.h>
#include <Reservoir.h>

namespace Brenmoor2010 {
// The tables read here; ResVmetaEH and ResPriorEH carry the hydrological-state column EstHidr.
const std::string ReservoirProjectManager::reservoirVolumesTable = "Res";
const std::string ReservoirProjectManager::reservoirIsHydrologicalSystem = "ResSubsist";
const std::string ReservoirProjectManager::reservoirCavTable = "ResAVN";
const std::string ReservoirProjectManager::reservoirEvapTable = "ResEvap";
const std::string ReservoirProjectManager::reservoirTagetVolumeTable = "ResVmetaEH";
const std::string ReservoirProjectManager::reservoirPriorityTable = "ResPriorEH";

ReservoirProjectManager::ReservoirProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                                 std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void ReservoirProjectManager::makeLambdas() {
    // The node step must stay first: it sets reservoir->id, which the settings and per-state steps
    // use to find a reservoir's settings.
    lambdas = {NodeProjectManager::loadGeneralInfo,
               ReservoirProjectManager::loadVolumes,
               ReservoirProjectManager::loadIsHydrologicalSystem,
               ReservoirProjectManager::loadCavInfo,
               ReservoirProjectManager::loadEtpPrec,
               ReservoirProjectManager::loadTargetVolume,
               ReservoirProjectManager::loadPriority,
               ReservoirProjectManager::loadPriorityHydrologicalState,
               ReservoirProjectManager::loadTargetVolumeHydrologicalState};
}

void ReservoirProjectManager::validElement() {
    checkElementTypes(elements, ElementType::Reservoir, "ReservoirProjectManager");
}

// Tipo of reservoirs in Pontos.
unsigned int ReservoirProjectManager::getElementType() { return 2; }

void ReservoirProjectManager::loadVolumes(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const QueryResult result = BrenmoorProjectManager::getInstance()->query("select * from " + reservoirVolumesTable, false);
    // An empty answer skips tick, as in loadIsHydrologicalSystem. loadCavInfo, loadEtpPrec and the
    // later steps tick on every call.
    if (result.empty()) return;
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        // Columns of Res, from the key's first row: 3 is the initial volume, 2 the minimum, 1 the
        // maximum.
        if (reservoir) setVolumes(*reservoir, rows.front(), 3, 2, 1, "ReservoirProjectManager::loadVolumes");
    }
    tick(bar);
}

void ReservoirProjectManager::loadIsHydrologicalSystem(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadIsHydrologicalSystem";
    const QueryResult result =
        BrenmoorProjectManager::getInstance()->query("select * from " + reservoirIsHydrologicalSystem, false);
    if (result.empty()) return;
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        if (!reservoir) continue;
        // Field 1 of the first row sets the flag through Legacy::isSet, on the settings the
        // scenario keeps for this reservoir's id.
        settingsOf<PriorityReservoirSettings>(*self->scenario, reservoir->id)
            ->setIsHydrologicalStateSystem(Legacy::isSet(Legacy::field(rows.front(), 1, operation)));
    }
    tick(bar);
}

void ReservoirProjectManager::loadCavInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    // Every row of a reservoir becomes one curve point, in the order the answer holds them; an
    // answer without rows still ticks.
    const QueryResult result = BrenmoorProjectManager::getInstance()->query("select * from " + reservoirCavTable, true);
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        // ResAVN holds area, volume, elevation; the curve rows are elevation, area, volume.
        if (reservoir) setCurveRows(*reservoir, rows, {3, 1, 2}, "ReservoirProjectManager::loadCavInfo");
    }
    tick(bar);
}

void ReservoirProjectManager::loadEtpPrec(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadEtpPrec";
    const QueryResult result =
        BrenmoorProjectManager::getInstance()->query("select Res, Evap from " + reservoirEvapTable, false);
    const Interval interval = self->scenario->getInterval();
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        if (!reservoir) continue;
        const std::shared_ptr<Serie> precipitation = reservoir->getSerie(SerieType::Precipitation);
        const std::shared_ptr<Serie> evapotranspiration = reservoir->getSerie(SerieType::Evapotranspiration);
        // Both series are required; a reservoir lacking either one gets no evaporation values.
        if (!precipitation || !evapotranspiration) continue;
        std::vector<double> values;
        // ResEvap holds metres; the series hold millimetres.
        for (const Legacy::Row& row : rows) values.push_back(Legacy::toDouble(Legacy::field(row, 1, operation)) * 1000.0);
        // Rows are taken as months in order, so row 0 is January. Example: a second row of -0.05 m
        // becomes -50 mm, so February dates get precipitation 50 and evapotranspiration 0.
        fillNetEvaporation(interval, values, *precipitation, *evapotranspiration);
    }
    tick(bar);
}

void ReservoirProjectManager::loadTargetVolume(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const Interval interval = self->scenario->getInterval();
    // Every element of the loader, whether or not the table lists it, gets a target volume series
    // spanning the scenario interval and filled with 1.0 before the table values are loaded.
    for (const auto& [id, element] : self->elements) {
        const std::shared_ptr<Serie> target = element->getSerie(SerieType::TargetVolume);
        if (!target) continue;
        target->setInterval(interval);
        target->fill(1.0);
    }
    // Reads Res as key and Oprr as value from ResVmetaEH, keeping the rows of state 1 only.
    SerieProjectManager::load(SerieType::TargetVolume, interval, reservoirTagetVolumeTable, self->elements, "Res", "Oprr",
                              whereEH1);
    tick(bar);
}

void ReservoirProjectManager::loadPriority(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadPriority";
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select Res, Oprp from " + reservoirPriorityTable + " " + whereEH1, false);
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        if (!reservoir) continue;
        // Oprp of the first row is converted and passed through truncatePriority before it becomes
        // the settings' priority.
        settingsOf<PriorityReservoirSettings>(*self->scenario, reservoir->id)->priority =
            truncatePriority(Legacy::toDouble(Legacy::field(rows.front(), 1, operation)), operation);
    }
    tick(bar);
}

void ReservoirProjectManager::loadPriorityHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadPriorityHydrologicalState";
    // Per-state priorities are read only while the current hydrological state type is Default;
    // otherwise this step only ticks.
    if (hydrologicalStates(self->scenario, operation)->getCurrentHydrologicalStateType().getCode() ==
        HydrologicalStateType::Default) {
        const QueryResult result =
            BrenmoorProjectManager::getInstance()->query("select Res, Oprp from " + reservoirPriorityTable, false);
        setStatePriorities<PriorityReservoirSettings>(result, *self->scenario, operation);
    }
    tick(bar);
}

void ReservoirProjectManager::loadTargetVolumeHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadTargetVolumeHydrologicalState";
    const Interval interval = self->scenario->getInterval();
    const unsigned int states = hydrologicalStates(self->scenario, operation)->getNumOfStates();
    // States are numbered from 1. With 2 states, ResVmetaEH is queried twice, with EstHidr = 1 and
    // then 2, and each answer goes to fillStateSeries with its state and FillRule::ByMonth. With
    // no states, nothing is queried.
    for (unsigned int state = 1; state <= states; ++state) {
        const QueryResult result = BrenmoorProjectManager::getInstance()->query(
            "select Res, Oprr from " + reservoirTagetVolumeTable + " where EstHidr = " + std::to_string(state), false);
        fillStateSeries<PriorityReservoirSettings>(result, *self->scenario, state, interval, FillRule::ByMonth, operation);
    }
    tick(bar);
}
}  // namespace Brenmoor2010
