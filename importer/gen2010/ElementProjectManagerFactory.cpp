/*
 * Creates the loader for one element kind of a 2010 project. make looks the kind up in a fixed map
 * of four makers: reservoir, human demand, junction and natural link. It throws
 * std::invalid_argument for any other kind. Each maker builds its concrete loader and returns it
 * as the ElementProjectManager base, so the caller drives it through the base's virtual load and
 * its shared helpers.
 */
#include "importer/gen2010/ElementProjectManagerFactory.h"

#include "importer/gen2010/DemandProjectManager.h"
#include "importer/gen2010/JunctionProjectManager.h"
#include "importer/gen2010/LinkProjectManager.h"
#include "importer/gen2010/ReservoirProjectManager.h"

#include <stdexcept>

namespace Brenmoor2010 {
// These four keys match those of ElementBdIdFactory::mapOfLambdas, so each kind that can list ids
// also has a loader here.
const std::map<ElementType, ElementProjectManagerFactory::Maker> ElementProjectManagerFactory::mapOfLambdas = {
    {ElementType::Reservoir, ElementProjectManagerFactory::makeReservoir},
    {ElementType::HumanDemand, ElementProjectManagerFactory::makeDemand},
    {ElementType::Junction, ElementProjectManagerFactory::makeJunction},
    {ElementType::NaturalLink, ElementProjectManagerFactory::makeLink},
};

std::shared_ptr<ElementProjectManager> ElementProjectManagerFactory::make(ElementType type, const Elements& elements,
                                                                          std::shared_ptr<Scenario> scenario) {
    const auto found = mapOfLambdas.find(type);
    if (found == mapOfLambdas.end())
        throw std::invalid_argument("ElementProjectManagerFactory::make: invalid element type");
    // The scenario pointer is moved along. The element map is copied into the loader, while its
    // Element objects stay shared with the caller through the shared pointers.
    return found->second(elements, std::move(scenario));
}

std::shared_ptr<ElementProjectManager> ElementProjectManagerFactory::makeReservoir(const Elements& elements,
                                                                                   std::shared_ptr<Scenario> scenario) {
    // Example: ElementType::Reservoir reaches this maker and yields a loader whose list holds the
    // nine reservoir steps.
    return std::shared_ptr<ElementProjectManager>(new ReservoirProjectManager(elements, std::move(scenario)));
}

std::shared_ptr<ElementProjectManager> ElementProjectManagerFactory::makeDemand(const Elements& elements,
                                                                                std::shared_ptr<Scenario> scenario) {
    return std::shared_ptr<ElementProjectManager>(new DemandProjectManager(elements, std::move(scenario)));
}

std::shared_ptr<ElementProjectManager> ElementProjectManagerFactory::makeJunction(const Elements& elements,
                                                                                  std::shared_ptr<Scenario> scenario) {
    return std::shared_ptr<ElementProjectManager>(new JunctionProjectManager(elements, std::move(scenario)));
}

std::shared_ptr<ElementProjectManager> ElementProjectManagerFactory::makeLink(const Elements& elements,
                                                                              std::shared_ptr<Scenario> scenario) {
    return std::shared_ptr<ElementProjectManager>(new LinkProjectManager(elements, std::move(scenario)));
}
}  // namespace Brenmoor2010
