/*
 * Adds a node as any scenario does, then gives reservoirs and demand-type nodes priority settings
 * with one new series per hydrological state. makePairs builds those pairs, each at priority 0,
 * over the scenario's interval, and the settings manager stores them under the node's id.
 */
#include <PriorityScenario.h>

#include <EnumSerieTypeFactory.h>
#include <EnumUnitFactoryByType.h>
#include <PriorityDemandSettings.h>
#include <PriorityReservoirSettings.h>
#include <Serie.h>

#include <utility>
#include <vector>

namespace {
std::vector<std::pair<unsigned int, std::shared_ptr<Serie>>> makePairs(unsigned int states, const Interval& interval,
                                                                       SerieType type, Unit unit) {
    std::vector<std::pair<unsigned int, std::shared_ptr<Serie>>> pairs;
    for (unsigned int state = 0; state < states; ++state) {
        pairs.emplace_back(0u, std::make_shared<Serie>(interval, EnumSerieTypeFactory::makeSerieType(type),
                                                       EnumUnitFactoryByType::makeUnit(unit)));
    }
    return pairs;
}
}  // namespace

void PriorityScenario::addNode(std::shared_ptr<Element> element, bool saveInDatabase, unsigned int elementId) {
    // The base call comes first, so a non-node or an id already in use throws before any settings
    // are made.
    Scenario::addNode(element, saveInDatabase, elementId);
    // With three states each settings object gets three pairs; with zero states its list is empty.
    const unsigned int states = hydrologicalStateConfiguration->getNumOfStates();
    switch (element->elementType.getCode()) {
    case ElementType::Reservoir:
        settingsManager->setSettings(elementId, std::make_shared<PriorityReservoirSettings>(
            makePairs(states, getInterval(), SerieType::TargetVolume, Unit::Dimensionless)));
        break;
    case ElementType::Demand:
    case ElementType::HumanDemand:
    case ElementType::AnimalDemand:
    case ElementType::IndustrialDemand:
    case ElementType::AgricultureDemand:
    case ElementType::DrainDemand:
        settingsManager->setSettings(elementId, std::make_shared<PriorityDemandSettings>(
            makePairs(states, getInterval(), SerieType::WaterDemand, Unit::M3S)));
        break;
    // Other node types get no settings.
    default:
        break;
    }
}
