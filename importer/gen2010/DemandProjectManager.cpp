/*
 * Loader of human demands: after every element is checked to be a human demand, its single step is
 * the shared node step, which reads the Pontos rows of Tipo 3.
 */
#include "importer/gen2010/DemandProjectManager.h"

#include "importer/LoaderSupport.h"

#include <ElementType.h>

namespace Brenmoor2010 {
DemandProjectManager::DemandProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                           std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void DemandProjectManager::makeLambdas() {
    lambdas = {NodeProjectManager::loadGeneralInfo};
}

void DemandProjectManager::validElement() {
    checkElementTypes(elements, ElementType::HumanDemand, "DemandProjectManager");
}

unsigned int DemandProjectManager::getElementType() { return 3; }
}  // namespace Brenmoor2010
