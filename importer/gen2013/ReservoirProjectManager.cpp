/*
 * Reservoir loader for 2013 projects. It runs seven steps in a fixed order, and each step ticks
 * the bar once. The first step reads general info, which creates each reservoir's id, node and
 * settings. The next steps fill the elevation-area-volume curve and the net evaporation. Then come
 * the state-1 target volume and priority. The last two fill the per-state priorities and target
 * volumes. Later steps look up reservoirs by the ids and settings the first step produced, so the
 * order in makeLambdas must be kept.
 */
#include "importer/gen2013/ReservoirProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/LegacyRow.h"
#include "importer/LoaderSupport.h"
#include "importer/PrioritySupport.h"
#include "importer/ReservoirSupport.h"
#include "importer/gen2013/SerieProjectManager.h"

#include <ElementType.h>
#include <PriorityReservoirSettings.h>
#include <Reservoir.h>

namespace Brenmoor2013 {
const std::string ReservoirProjectManager::reservoirGeneralInfoTable = "Tk_Res_FEA";
// The column indices follow from this list: 0 NumPonto, 1 Nome, 2 and 3 coordinates, 4 VolMax, 5
// VolMin, 6 VolIni and 7 Subsist.
const std::string ReservoirProjectManager::reservoirGeneralInfoFields =
    "NumPonto, Nome, Coord_X, Coord_Y, VolMax, VolMin, VolIni, Subsist";
const std::string ReservoirProjectManager::reservoirCavTable = "BrnResCAV";
const std::string ReservoirProjectManager::reservoirEvapTable = "BrnResEvap";
const std::string ReservoirProjectManager::reservoirTagetVolumeTable = "BrnResVmetaSC";
const std::string ReservoirProjectManager::reservoirPriorityTable = "BrnResPrior";

ReservoirProjectManager::ReservoirProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                                 std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void ReservoirProjectManager::makeLambdas() {
    lambdas = {ReservoirProjectManager::loadGeneralInfo,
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

void ReservoirProjectManager::loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadGeneralInfo";
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select " + reservoirGeneralInfoFields + " from " + reservoirGeneralInfoTable, false);
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        if (!reservoir) continue;
        const Legacy::Row& row = rows.front();
        // The indices 6, 5 and 4 are the VolIni, VolMin and VolMax columns of the field list.
        setVolumes(*reservoir, row, 6, 5, 4, operation);
        // This sets reservoir->id from column 0 and adds the node, which settingsOf on the next
        // line needs.
        self->loadNodeInfo(reservoir, row);
        settingsOf<PriorityReservoirSettings>(*self->scenario, reservoir->id)
            ->setIsHydrologicalStateSystem(Legacy::isSet(Legacy::field(row, 7, operation)));
    }
    self->loadNatFlowSerie();
    tick(bar);
}

void ReservoirProjectManager::loadCavInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    // Every row of a reservoir is passed on, with columns 1, 2 and 3 of each row used as the curve
    // points.
    const QueryResult result = BrenmoorProjectManager::getInstance()->query("select * from " + reservoirCavTable, true);
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        if (reservoir) setCurveRows(*reservoir, rows, {1, 2, 3}, "ReservoirProjectManager::loadCavInfo");
    }
    tick(bar);
}

void ReservoirProjectManager::loadEtpPrec(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadEtpPrec";
    const QueryResult result =
        BrenmoorProjectManager::getInstance()->query("select NumPto, Valor from " + reservoirEvapTable, false);
    const Interval interval = self->scenario->getInterval();
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        if (!reservoir) continue;
        const std::shared_ptr<Serie> precipitation = reservoir->getSerie(SerieType::Precipitation);
        const std::shared_ptr<Serie> evapotranspiration = reservoir->getSerie(SerieType::Evapotranspiration);
        // A reservoir is skipped unless it has both the precipitation and the evapotranspiration
        // series.
        if (!precipitation || !evapotranspiration) continue;
        std::vector<double> values;
        // Every Valor of the reservoir is taken in result order. fillNetEvaporation then spreads
        // these values over the interval into both series.
        for (const Legacy::Row& row : rows) values.push_back(Legacy::toDouble(Legacy::field(row, 1, operation)));
        fillNetEvaporation(interval, values, *precipitation, *evapotranspiration);
    }
    tick(bar);
}

void ReservoirProjectManager::loadTargetVolume(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const Interval interval = self->scenario->getInterval();
    // Every element with a target-volume series is first reset to the interval and filled with
    // 1.0. A reservoir without rows in the table therefore keeps 1.0 everywhere.
    for (const auto& [id, element] : self->elements) {
        const std::shared_ptr<Serie> target = element->getSerie(SerieType::TargetVolume);
        if (!target) continue;
        target->setInterval(interval);
        target->fill(1.0);
    }
    // Only state-1 rows overwrite those defaults.
    SerieProjectManager::load(SerieType::TargetVolume, interval, reservoirTagetVolumeTable, self->elements, whereEH1);
    tick(bar);
}

void ReservoirProjectManager::loadPriority(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadPriority";
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select NumPto, Valor from " + reservoirPriorityTable + " " + whereEH1, false);
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Reservoir> reservoir = findElement<Reservoir>(self->elements, id);
        if (!reservoir) continue;
        // Only the first state-1 row of each reservoir is used, and its value passes through
        // truncatePriority.
        settingsOf<PriorityReservoirSettings>(*self->scenario, reservoir->id)->priority =
            truncatePriority(Legacy::toDouble(Legacy::field(rows.front(), 1, operation)), operation);
    }
    tick(bar);
}

void ReservoirProjectManager::loadPriorityHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadPriorityHydrologicalState";
    // This runs only when the current state type is Default, which loadHydrologicalState sets when
    // the project flag is on.
    if (hydrologicalStates(self->scenario, operation)->getCurrentHydrologicalStateType().getCode() ==
        HydrologicalStateType::Default) {
        const QueryResult result =
            BrenmoorProjectManager::getInstance()->query("select NumPto, Valor from " + reservoirPriorityTable, false);
        setStatePriorities<PriorityReservoirSettings>(result, *self->scenario, operation);
    }
    tick(bar);
}

void ReservoirProjectManager::loadTargetVolumeHydrologicalState(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<ReservoirProjectManager*>(loader);
    const std::string operation = "ReservoirProjectManager::loadTargetVolumeHydrologicalState";
    const Interval interval = self->scenario->getInterval();
    const unsigned int states = hydrologicalStates(self->scenario, operation)->getNumOfStates();
    // States are numbered from 1 to getNumOfStates inclusive. With three states there are three
    // queries, for EstHidr = 1, 2 and 3. With zero states nothing is queried, but the step still
    // ticks.
    for (unsigned int state = 1; state <= states; ++state) {
        const QueryResult result = BrenmoorProjectManager::getInstance()->query(
            "select NumPto, Valor from " + reservoirTagetVolumeTable + " where EstHidr = " + std::to_string(state), false);
        fillStateSeries<PriorityReservoirSettings>(result, *self->scenario, state, interval, FillRule::InOrder, operation);
    }
    tick(bar);
}
}  // namespace Brenmoor2013
