#include "importer/gen2013/DemandProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/LoaderSupport.h"

#include <Demand.h>
#include <ElementType.h>

namespace Brenmoor2013 {
const std::string DemandProjectManager::demandGeneralInfoTable = "Tk_Dem_FEA";
const std::string DemandProjectManager::demandGeneralInfoFields = "NumPonto, Nome, Coord_X, Coord_Y";

DemandProjectManager::DemandProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                           std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void DemandProjectManager::makeLambdas() {
    lambdas = {DemandProjectManager::loadGeneralInfo};
}

void DemandProjectManager::validElement() {
    checkElementTypes(elements, ElementType::HumanDemand, "DemandProjectManager");
}

void DemandProjectManager::loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    auto* self = static_cast<DemandProjectManager*>(loader);
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select " + demandGeneralInfoFields + " from " + demandGeneralInfoTable, false);
    if (result.empty()) return;
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Demand> demand = findElement<Demand>(self->elements, id);
        if (demand) self->loadNodeInfo(demand, rows.front());
    }
    self->loadNatFlowSerie();
    tick(bar);
}
}  // namespace Brenmoor2013
