#pragma once

#include "importer/gen2010/NodeProjectManager.h"

namespace Brenmoor2010 {
// Loads the reservoirs of a 2010 project. Only the shared node step is written yet.
class ReservoirProjectManager : public NodeProjectManager {
public:
    ReservoirProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                            std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;
    unsigned int getElementType() override;
};
}  // namespace Brenmoor2010
