#include "importer/gen2013/ReservoirProjectManager.h"

#include "importer/LoaderSupport.h"

#include <ElementType.h>

namespace Brenmoor2013 {
const std::string ReservoirProjectManager::reservoirGeneralInfoTable = "Tk_Res_FEA";

ReservoirProjectManager::ReservoirProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                                 std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void ReservoirProjectManager::makeLambdas() {
    lambdas = {};
}

void ReservoirProjectManager::validElement() {
    checkElementTypes(elements, ElementType::Reservoir, "ReservoirProjectManager");
}
}  // namespace Brenmoor2013
