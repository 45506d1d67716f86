#pragma once

#include "importer/gen2013/NodeProjectManager.h"

namespace Brenmoor2013 {
// Loads the demand points of a 2013 project. Only the node step is written yet.
class DemandProjectManager : public NodeProjectManager {
public:
    DemandProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                         std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;

    // Name, position and id (the demand enters the scenario), then the natural flow. Without rows
    // it does nothing and does not tick.
    static void loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar);

    static const std::string demandGeneralInfoTable;
    static const std::string demandGeneralInfoFields;
};
}  // namespace Brenmoor2013
