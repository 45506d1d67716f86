#include "importer/gen2010/ReservoirProjectManager.h"

#include "importer/LoaderSupport.h"

#include <ElementType.h>

namespace Brenmoor2010 {
ReservoirProjectManager::ReservoirProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                                 std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void ReservoirProjectManager::makeLambdas() {
    lambdas = {NodeProjectManager::loadGeneralInfo};
}

void ReservoirProjectManager::validElement() {
    checkElementTypes(elements, ElementType::Reservoir, "ReservoirProjectManager");
}

unsigned int ReservoirProjectManager::getElementType() { return 2; }
}  // namespace Brenmoor2010
