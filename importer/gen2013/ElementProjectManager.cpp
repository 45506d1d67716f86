/*
 * Shared base of the 2013 element loaders. A loader holds the id-to-element map and the scenario,
 * and runs a list of static steps. Each step receives the loader and the progress bar. Subclasses
 * supply the type check, the step list and the way an element joins the scenario. Helpers here
 * read name and id from a row and fill the natural-flow series.
 */
#include "importer/gen2013/ElementProjectManager.h"

#include "importer/LegacyRow.h"
#include "importer/gen2013/SerieProjectManager.h"

#include <SerieType.h>

namespace Brenmoor2013 {
const std::string ElementProjectManager::natFlowTable = "BrnVazNat";
// This filter keeps only hydrological state 1. The reservoir target-volume and priority steps use
// it for their base values.
const std::string ElementProjectManager::whereEH1 = "where EstHidr = 1";

ElementProjectManager::ElementProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                             std::shared_ptr<Scenario> scenario)
    : elements(elements), scenario(std::move(scenario)) {}

void ElementProjectManager::load(KOVACoreProgressBar& bar) {
    // The type check runs before any step, so a map holding a wrong element kind is caught before
    // the scenario is touched.
    validElement();
    // The list is built only when empty. A subclass whose list is really empty therefore rebuilds
    // it on every call, with the same result.
    if (lambdas.empty()) makeLambdas();
    for (const Step& step : lambdas) {
        const Step copy = step;
        copy(this, bar);
    }
}

unsigned int ElementProjectManager::numOfLambdas() {
    if (lambdas.empty()) makeLambdas();
    return static_cast<unsigned int>(lambdas.size());
}

void ElementProjectManager::loadElementInfo(std::shared_ptr<Element> element, const std::vector<std::string>& row) {
    const std::string operation = "ElementProjectManager::loadElementInfo";
    element->setName(Legacy::field(row, 1, operation));
    // The id is set before addElementInScenery because node loaders register the element under
    // element->id.
    element->id = Legacy::toUnsigned32(Legacy::field(row, 0, operation));
    addElementInScenery(element);
}

void ElementProjectManager::loadNatFlowSerie() {
    // Loads the natural affluent flow over the scenario interval from natFlowTable for every
    // element in this loader's map.
    SerieProjectManager::load(SerieType::NaturalAffluentFlow, scenario->getInterval(), natFlowTable, elements, "");
}
}  // namespace Brenmoor2013
