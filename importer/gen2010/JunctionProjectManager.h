#pragma once

#include "importer/gen2010/NodeProjectManager.h"

namespace Brenmoor2010 {
// Loads the junctions of a 2010 project: name, position and natural flow, through the shared
// node step on the Pontos rows of type 1.
class JunctionProjectManager : public NodeProjectManager {
public:
    JunctionProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                           std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;
    unsigned int getElementType() override;
};
}  // namespace Brenmoor2010
