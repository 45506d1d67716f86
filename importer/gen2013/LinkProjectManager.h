#pragma once

#include "importer/gen2013/ElementProjectManager.h"

namespace Brenmoor2013 {
// Loads the natural links of a 2013 project. Its steps are not written yet: the list is empty.
class LinkProjectManager : public ElementProjectManager {
public:
    LinkProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                       std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;
    // Adds the link to the scenario.
    void addElementInScenery(std::shared_ptr<Element> element) override;

    static const std::string linkGeneralInfoTable;
    static const std::string linkBdIdField1;
};
}  // namespace Brenmoor2013
