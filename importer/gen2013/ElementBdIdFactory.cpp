/*
 * Lists the legacy database ids of one element kind. For that kind it queries the kind's
 * general-info table for its id column and returns the result's keys.
 * SceneryProjectManager::loadElements uses these ids to create one element per id before the
 * kind's loader runs.
 */
#include "importer/gen2013/ElementBdIdFactory.h"

#include "importer/gen2013/DemandProjectManager.h"
#include "importer/gen2013/JunctionProjectManager.h"
#include "importer/gen2013/LinkProjectManager.h"
#include "importer/gen2013/ReservoirProjectManager.h"

#include <stdexcept>

namespace Brenmoor2013 {
// Reservoirs, demands and junctions all select the shared elementBdIdField2 column from their own
// tables. Natural links instead select the link table's UID column.
const std::map<ElementType, std::function<std::vector<unsigned int> ()>> ElementBdIdFactory::mapOfLambdas = {
    {ElementType::Reservoir, ElementBdIdFactory::makeReservoir},
    {ElementType::HumanDemand, ElementBdIdFactory::makeDemand},
    {ElementType::Junction, ElementBdIdFactory::makeJunction},
    {ElementType::NaturalLink, ElementBdIdFactory::makeLink},
};

// Only the four types listed in mapOfLambdas can be resolved. Any other type throws before a query
// is sent.
std::vector<unsigned int> ElementBdIdFactory::makeVectorOfBdIds(ElementType type) {
    const auto found = mapOfLambdas.find(type);
    if (found == mapOfLambdas.end())
        throw std::invalid_argument("ElementBdIdFactory::makeVectorOfBdIds: invalid element type");
    return found->second();
}

// Takes one id per result entry, in the result's iteration order, and ignores the rows. An empty
// result gives an empty vector, so that kind gets no elements.
std::vector<unsigned int> ElementBdIdFactory::makeVector(const QueryResult& result) {
    std::vector<unsigned int> ids;
    for (const auto& entry : result) ids.push_back(entry.first);
    return ids;
}

std::vector<unsigned int> ElementBdIdFactory::makeReservoir() {
    return makeVector(BrenmoorProjectManager::getInstance()->query(
        "select " + BrenmoorProjectManager::elementBdIdField2 + " from " +
            ReservoirProjectManager::reservoirGeneralInfoTable, true));
}

std::vector<unsigned int> ElementBdIdFactory::makeDemand() {
    return makeVector(BrenmoorProjectManager::getInstance()->query(
        "select " + BrenmoorProjectManager::elementBdIdField2 + " from " +
            DemandProjectManager::demandGeneralInfoTable, true));
}

std::vector<unsigned int> ElementBdIdFactory::makeJunction() {
    return makeVector(BrenmoorProjectManager::getInstance()->query(
        "select " + BrenmoorProjectManager::elementBdIdField2 + " from " +
            JunctionProjectManager::junctionGeneralInfoTable, true));
}

std::vector<unsigned int> ElementBdIdFactory::makeLink() {
    return makeVector(BrenmoorProjectManager::getInstance()->query(
        "select " + LinkProjectManager::linkBdIdField1 + " from " + LinkProjectManager::linkGeneralInfoTable, true));
}
}  // namespace Brenmoor2013
