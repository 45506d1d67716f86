#include "importer/gen2010/LinkProjectManager.h"

#include "importer/LoaderSupport.h"

#include <ElementType.h>

namespace Brenmoor2010 {
const std::string LinkProjectManager::linkGeneralInfoTable = "Links";

LinkProjectManager::LinkProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                       std::shared_ptr<Scenario> scenario)
    : ElementProjectManager(elements, std::move(scenario)) {}

void LinkProjectManager::makeLambdas() {
    lambdas = {};
}

void LinkProjectManager::validElement() {
    checkElementTypes(elements, ElementType::NaturalLink, "LinkProjectManager");
}

void LinkProjectManager::addElementInScenery(std::shared_ptr<Element> element) {
    scenario->addLink(element, false);
}

// No link step reads it: links are not in Pontos.
unsigned int LinkProjectManager::getElementType() { return 0; }
}  // namespace Brenmoor2010
