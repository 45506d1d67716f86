#pragma once

#include "importer/gen2013/ElementProjectManager.h"

namespace Brenmoor2013 {
// Loads the natural links of a 2013 project: name, end nodes, transit loss, capacity limit.
// Unlike the 2010 twin it finds name, ends and loss in one table (Tk_Lnk_FEA). It runs after
// every node kind, so the ends are found among all elements of the scenario.
class LinkProjectManager : public ElementProjectManager {
public:
    LinkProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                       std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;
    // Adds the link to the scenario, which gives it a new id.
    void addElementInScenery(std::shared_ptr<Element> element) override;

    // The state-1 capacity limit of each link, constant over the scenario's interval.
    static void loadTrafficLimit(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // Name and id (the link enters the scenario), end nodes, then the transit loss.
    static void loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar);

    static const std::string linkTrafficLimitTable;
    static const std::string linkGeneralInfoTable;
    static const std::string linkGeneralInfoFields;
    static const std::string linkBdIdField1;
};
}  // namespace Brenmoor2013
