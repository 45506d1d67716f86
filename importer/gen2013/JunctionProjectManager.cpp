/*
 * Junction loader for 2013 projects, with a single step. That step reads each junction's number,
 * name and UTM coordinates from the junction table and registers the junction as a node. It then
 * fills the natural flow of all junctions and ticks the bar once.
 */
#include "importer/gen2013/JunctionProjectManager.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/LoaderSupport.h"

#include <ElementType.h>
#include <Junction.h>

namespace Brenmoor2013 {
const std::string JunctionProjectManager::junctionGeneralInfoTable = "Tk_Pas_FEA";
// The column order sets the row indices: 0 is the id, 1 the name, and 2 and 3 the coordinates.
// loadNodeInfo and loadElementInfo read those indices.
const std::string JunctionProjectManager::junctionGeneralInfoFields = "NumPonto, Nome, Coord_X, Coord_Y";

JunctionProjectManager::JunctionProjectManager(const std::map<unsigned int, std::shared_ptr<Element>>& elements,
                                               std::shared_ptr<Scenario> scenario)
    : NodeProjectManager(elements, std::move(scenario)) {}

void JunctionProjectManager::makeLambdas() {
    lambdas = {JunctionProjectManager::loadGeneralInfo};
}

void JunctionProjectManager::validElement() {
    checkElementTypes(elements, ElementType::Junction, "JunctionProjectManager");
}

void JunctionProjectManager::loadGeneralInfo(ElementProjectManager* loader, KOVACoreProgressBar& bar) {
    // This cast is valid only because load passes its own this, which here is a
    // JunctionProjectManager.
    auto* self = static_cast<JunctionProjectManager*>(loader);
    const QueryResult result = BrenmoorProjectManager::getInstance()->query(
        "select " + junctionGeneralInfoFields + " from " + junctionGeneralInfoTable, false);
    // An empty answer returns without loading the natural flow and without a tick.
    if (result.empty()) return;
    for (const auto& [id, rows] : result) {
        const std::shared_ptr<Junction> junction = findElement<Junction>(self->elements, id);
        // Ids with no matching junction in the map are skipped. Only the first row of each id is
        // used.
        if (junction) self->loadNodeInfo(junction, rows.front());
    }
    // The natural flow is loaded once, for every junction, after all general info is in.
    self->loadNatFlowSerie();
    tick(bar);
}
}  // namespace Brenmoor2013
