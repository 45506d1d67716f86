/*
 * Loader of junctions: its only step is the shared node step, run after every element is checked
 * to be a junction; Tipo 1 picks the junction rows of Pontos.
 */
#include "importer/gen2010/JunctionProjectManager.h"

#include "importer/LoaderSupport.h"

#include <ElementType.h>

namespace Brenmoor2010 {
JunctionProjectManager::JunctionProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                               std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void JunctionProjectManager::makeLambdas() {
    lambdas = {NodeProjectManager::loadGeneralInfo};
}

void JunctionProjectManager::validElement() {
    checkElementTypes(elements, ElementType::Junction, "JunctionProjectManager");
}

unsigned int JunctionProjectManager::getElementType() { return 1; }
}  // namespace Brenmoor2010
