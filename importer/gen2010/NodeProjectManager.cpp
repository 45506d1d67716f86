/*
 * Base of the point loaders. Its general-information step queries the Pontos rows whose Tipo is
 * the subclass's getElementType and fills the position, name and id of each matching node. It then
 * adds each node to the scenario under its id, and finally loads the natural flow of all the
 * loader's elements.
 */
#include "importer/gen2010/NodeProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/LegacyRow.h"
#include "importer/LoaderSupport.h"

namespace Brenmoor2010 {
NodeProjectManager::NodeProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                       std::shared_ptr<Scenario> scenario)
    : ElementProjectManager(elements, std::move(scenario)) {}

void NodeProjectManager::addElementInScenery(std::shared_ptr<Element> element) {
    scenario->addNode(element, false, element->id);
}

void NodeProjectManager::loadNodeInfo(std::shared_ptr<Node> node, const std::vector<std::string>& row) {
    const std::string operation = "NodeProjectManager::loadNodeInfo";
    // Position is set first, so the node already has it when loadElementInfo adds it to the
    // scenario.
    setUtmPosition(*node, Legacy::field(row, 3, operation), Legacy::field(row, 4, operation));
    loadElementInfo(node, row);
}

void NodeProjectManager::loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<NodeProjectManager*>(loader);
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select * from " + generalInfoTable + " where Tipo = " + std::to_string(self->getElementType()), false);
    if (result.empty()) return;
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Node> node = findElement<Node>(self->elements, id);
        if (node) self->loadNodeInfo(node, rows.front());
    }
    // Natural flow is loaded only when Pontos returned rows for this Tipo; an empty answer returns
    // earlier.
    self->loadNatFlowSerie();
    tick(bar);
}
}  // namespace Brenmoor2010
