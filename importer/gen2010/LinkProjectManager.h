#pragma once

#include "importer/gen2010/ElementProjectManager.h"

namespace Brenmoor2010 {
// Loads the natural links of a 2010 project: name, end nodes, transit loss, capacity limit.
// Unlike the 2013 twin it reads the loss from a table of its own (LinksDados), in a step that
// runs before the links have their names or are in the scenario. It runs after every node kind,
// so the ends are found among all elements of the scenario.
class LinkProjectManager : public ElementProjectManager {
public:
    LinkProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                       std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;
    // Adds the link to the scenario, which gives it a new id.
    void addElementInScenery(std::shared_ptr<Element> element) override;
    unsigned int getElementType() override;

    // The state-1 capacity limit of each link, constant over the scenario's interval.
    static void loadTrafficLimit(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // The transit loss of each link, constant over the scenario's interval.
    static void loadLinkDatas(ElementProjectManager* loader, KOVACoreProgressBar& bar);
    // Name and id (the link enters the scenario), then end nodes.
    static void loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar);

    static const std::string linkTrafficLimitTable;
    static const std::string linkDatas;
    static const std::string linkGeneralInfoTable;
};
}  // namespace Brenmoor2010
