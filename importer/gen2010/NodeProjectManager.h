#pragma once

#include "importer/gen2010/ElementProjectManager.h"

#include <Node.h>

namespace Brenmoor2010 {
// Loader base of the point elements: reservoirs, demands and junctions, all in the table Pontos.
class NodeProjectManager : public ElementProjectManager {
public:
    NodeProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                       std::shared_ptr<Scenario> scenario);

    // Adds the node to the scenario under its legacy id.
    void addElementInScenery(std::shared_ptr<Element> element) override;

    // Position from the UTM pair [3], [4], then name, id and scenario membership.
    void loadNodeInfo(std::shared_ptr<Node> node, const std::vector<std::string>& row);

    // The general-information step of every node kind: the kind's rows of Pontos, then the
    // natural flow of the loader's elements.
    static void loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar);
};
}  // namespace Brenmoor2010
