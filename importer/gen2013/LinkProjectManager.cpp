/*
 * Natural-link loader for 2013 projects. It names the link table and its UID column, checks that
 * all elements are natural links, and adds links to the scenario. Its step list is empty.
 */
#include "importer/gen2013/LinkProjectManager.h"

#include "importer/LoaderSupport.h"

#include <ElementType.h>

namespace Brenmoor2013 {
const std::string LinkProjectManager::linkGeneralInfoTable = "Tk_Lnk_FEA";
// ElementBdIdFactory::makeLink selects this column to list the link ids.
const std::string LinkProjectManager::linkBdIdField1 = "UID";

LinkProjectManager::LinkProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                       std::shared_ptr<Scenario> scenario)
    : ElementProjectManager(elements, std::move(scenario)) {}

void LinkProjectManager::makeLambdas() {
    // No steps, so the link loader adds nothing to the progress total.
    lambdas = {};
}

void LinkProjectManager::validElement() {
    checkElementTypes(elements, ElementType::NaturalLink, "LinkProjectManager");
}

void LinkProjectManager::addElementInScenery(std::shared_ptr<Element> element) {
    // Unlike nodes, links are added without an explicit id argument.
    scenario->addLink(element, false);
}
}  // namespace Brenmoor2013
