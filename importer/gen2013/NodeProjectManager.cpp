/*
 * Base for point elements. It reads a node's UTM position from row columns 2 and 3, then reuses
 * the shared name, id and scenario registration, and adds nodes to the scenario under their id.
 */
#include "importer/gen2013/NodeProjectManager.h"

#include "importer/LegacyRow.h"
#include "importer/LoaderSupport.h"

namespace Brenmoor2013 {
NodeProjectManager::NodeProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                       std::shared_ptr<Scenario> scenario)
    : ElementProjectManager(elements, std::move(scenario)) {}

void NodeProjectManager::addElementInScenery(std::shared_ptr<Element> element) {
    // This uses element->id, so the id must already be set. loadElementInfo sets it just before
    // calling here.
    scenario->addNode(element, false, element->id);
}

void NodeProjectManager::loadNodeInfo(std::shared_ptr<Node> node, const std::vector<std::string>& row) {
    const std::string operation = "NodeProjectManager::loadNodeInfo";
    // The position is set before loadElementInfo, which ends by adding the node to the scenario.
    setUtmPosition(*node, Legacy::field(row, 2, operation), Legacy::field(row, 3, operation));
    loadElementInfo(node, row);
}
}  // namespace Brenmoor2013
