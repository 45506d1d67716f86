#pragma once

#include "importer/gen2013/ElementProjectManager.h"

#include <Node.h>

namespace Brenmoor2013 {
// Loader base of the point elements: reservoirs, demands and junctions.
class NodeProjectManager : public ElementProjectManager {
public:
    NodeProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                       std::shared_ptr<Scenario> scenario);

    // Adds the node to the scenario under its legacy id.
    void addElementInScenery(std::shared_ptr<Element> element) override;

    // Position from the UTM pair [2], [3], then name, id and scenario membership.
    void loadNodeInfo(std::shared_ptr<Node> node, const std::vector<std::string>& row);
};
}  // namespace Brenmoor2013
