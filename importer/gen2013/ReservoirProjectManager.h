#pragma once

#include "importer/gen2013/NodeProjectManager.h"

namespace Brenmoor2013 {
// Loads the reservoirs of a 2013 project. Its steps are not written yet: the list is empty.
class ReservoirProjectManager : public NodeProjectManager {
public:
    ReservoirProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                            std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;

    static const std::string reservoirGeneralInfoTable;
};
}  // namespace Brenmoor2013
