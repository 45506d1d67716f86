#pragma once

#include "importer/gen2010/ElementProjectManager.h"

namespace Brenmoor2010 {
// Loads the natural links of a 2010 project. Its steps are not written yet: the list is empty.
class LinkProjectManager : public ElementProjectManager {
public:
    LinkProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                       std::shared_ptr<Scenario> scenario);

    void makeLambdas() override;
    void validElement() override;
    // Adds the link to the scenario.
    void addElementInScenery(std::shared_ptr<Element> element) override;
    unsigned int getElementType() override;

    static const std::string linkGeneralInfoTable;
};
}  // namespace Brenmoor2010
