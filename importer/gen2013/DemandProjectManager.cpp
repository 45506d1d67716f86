/*
 * Demand-point loader for 2013 projects. It only names the demand table and checks that every
 * element is a human demand, because its step list stays empty.
 */
#include "importer/gen2013/DemandProjectManager.h"

#include "importer/LoaderSupport.h"

#include <ElementType.h>

namespace Brenmoor2013 {
// ElementBdIdFactory::makeDemand also reads this table to list the ids of the demand elements to
// create.
const std::string DemandProjectManager::demandGeneralInfoTable = "Tk_Dem_FEA";

DemandProjectManager::DemandProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                           std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void DemandProjectManager::makeLambdas() {
    // With no steps, numOfLambdas adds zero to the progress total, and load only runs the type
    // check.
    lambdas = {};
}

void DemandProjectManager::validElement() {
    checkElementTypes(elements, ElementType::HumanDemand, "DemandProjectManager");
}
}  // namespace Brenmoor2013
