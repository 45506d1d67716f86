#pragma once

#include "importer/gen2013/NodeProjectManager.h"

namespace Brenmoor2013 {
// Loads the junctions of a 2013 project: name, position and natural flow, from Tk_Pas_FEA.
class JunctionProjectManager : public NodeProjectManager {
public:
    JunctionProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                           std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;

    static void loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar);

    static const std::string junctionGeneralInfoTable;
    static const std::string junctionGeneralInfoFields;
};
}  // namespace Brenmoor2013
