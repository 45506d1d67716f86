/*
 * Base of the 2010 loaders. It keeps a copy of the id-to-element map and the scenario, builds the
 * subclass's step list on first use, and runs each step with itself as argument. Shared helpers
 * read an element's name and id from a row and load the natural flow.
 */
#include "importer/gen2010/ElementProjectManager.h"

#include "importer/LegacyRow.h"
#include "importer/gen2010/SerieProjectManager.h"

namespace Brenmoor2010 {
const std::string ElementProjectManager::natFlowTable = "Vazao";
const std::string ElementProjectManager::whereEH1 = "where EstHidr = 1";
const std::string ElementProjectManager::generalInfoTable = "Pontos";

ElementProjectManager::ElementProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                             std::shared_ptr<Scenario> scenario)
    : elements(elements), scenario(std::move(scenario)) {}

void ElementProjectManager::load(KOVACoreProgressBar& bar) {
    validElement();
    // The list is built once; later calls to load or numOfLambdas reuse it.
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
    SerieProjectManager::loadNatFlow(scenario->getInterval(), elements);
}
}  // namespace Brenmoor2010
