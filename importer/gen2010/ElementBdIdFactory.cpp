/*
 * Answers which legacy ids exist for each element kind of a 2010 project by querying the project
 * database. makeVectorOfBdIds looks the kind up in a fixed map and runs its maker. Point kinds
 * select NumNo from Pontos filtered by Tipo, links select NumLnk from Links, and makeVector keeps
 * only the answer's keys.
 */
#include "importer/gen2010/ElementBdIdFactory.h"

#include "importer/gen2010/ElementProjectManager.h"
#include "importer/gen2010/LinkProjectManager.h"

#include <stdexcept>

namespace {
// The ids of the points of one type in Pontos.
std::string pointIdsOfType(unsigned int type) {
    // For type 2 this yields: select NumNo from Pontos where Tipo = 2.
    return "select NumNo from " + Brenmoor2010::ElementProjectManager::generalInfoTable + " where Tipo = " +
           std::to_string(type);
}
}  // namespace

namespace Brenmoor2010 {
const std::map<ElementType, std::function<std::vector<unsigned int> ()>> ElementBdIdFactory::mapOfLambdas = {
    {ElementType::Reservoir, ElementBdIdFactory::makeReservoir},
    {ElementType::HumanDemand, ElementBdIdFactory::makeDemand},
    {ElementType::Junction, ElementBdIdFactory::makeJunction},
    {ElementType::NaturalLink, ElementBdIdFactory::makeLink},
};

std::vector<unsigned int> ElementBdIdFactory::makeVectorOfBdIds(ElementType type) {
    const auto found = mapOfLambdas.find(type);
    if (found == mapOfLambdas.end())
        throw std::invalid_argument("ElementBdIdFactory::makeVectorOfBdIds: invalid element type");
    return found->second();
}

std::vector<unsigned int> ElementBdIdFactory::makeVector(const QueryResult& result) {
    std::vector<unsigned int> ids;
    for (const auto& entry : result) ids.push_back(entry.first);
    return ids;
}

std::vector<unsigned int> ElementBdIdFactory::makeReservoir() {
    // Tipo 2 is the reservoir type, matching ReservoirProjectManager::getElementType; demands use
    // 3 and junctions 1.
    return makeVector(BrenmoorProjectManager::getInstance()->query(pointIdsOfType(2), true));
}

std::vector<unsigned int> ElementBdIdFactory::makeDemand() {
    return makeVector(BrenmoorProjectManager::getInstance()->query(pointIdsOfType(3), true));
}

std::vector<unsigned int> ElementBdIdFactory::makeJunction() {
    return makeVector(BrenmoorProjectManager::getInstance()->query(pointIdsOfType(1), true));
}

std::vector<unsigned int> ElementBdIdFactory::makeLink() {
    // Links are not rows of Pontos, so their ids come from the link table rather than from a Tipo
    // filter.
    return makeVector(BrenmoorProjectManager::getInstance()->query(
        "select NumLnk from " + LinkProjectManager::linkGeneralInfoTable, true));
}
}  // namespace Brenmoor2010
