/*
 * Tests how a PriorityScenario stores nodes and links, looks them up by id, and creates priority
 * settings for each added node. Nodes are added under a given id, links receive ids after the
 * nodes, and getElements lists everything in ascending id. Settings are built when a node is
 * added, from the hydrological state configuration current at that moment, with one priority and
 * series pair per state; a plain Scenario builds none.
 */
#include <ElementFactory.h>
#include <ExecutionMethod.h>
#include <Link.h>
#include <PriorityDemandSettings.h>
#include <PriorityReservoirSettings.h>
#include <PriorityScenario.h>
#include <Reservoir.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
const EnumPeriodicity monthly(1, "Mensal", "%m/%Y");

class ScenarioTest : public ::testing::Test {
protected:
    // Each priority series the scenario creates is expected to carry this two-year monthly
    // interval.
    const Interval interval{Date(1990, 1, 1), Date(1991, 12, 1), monthly};
    std::shared_ptr<PriorityScenario> scenario = std::make_shared<PriorityScenario>(
        std::make_shared<ExecutionMethod>(Continuous()), 7, interval, "Test");

    // The id passed is the one the node ends up with, replacing any id it had.
    std::shared_ptr<Element> addNode(ElementType type, unsigned int id) {
        std::shared_ptr<Element> node = ElementFactory::make(type);
        scenario->addNode(node, false, id);
        return node;
    }

    std::shared_ptr<Link> addLink(unsigned int legacyId) {
        auto link = std::dynamic_pointer_cast<Link>(ElementFactory::make(ElementType::NaturalLink));
        // Sets legacyId on the link before adding it; addLink then replaces it, as
        // LinkAndPointOfTheSameLegacyIdStayApart shows.
        link->id = legacyId;
        scenario->addLink(link, false);
        return link;
    }
};

TEST_F(ScenarioTest, GetElementOfAnAbsentIdIsEmpty) {
    EXPECT_EQ(scenario->getElement(1), nullptr);
    addNode(ElementType::Junction, 1);
    EXPECT_NE(scenario->getElement(1), nullptr);
    EXPECT_EQ(scenario->getElement(2), nullptr);
}

TEST_F(ScenarioTest, AddNodeGivesTheNodeItsId) {
    const auto node = ElementFactory::make(ElementType::Junction);
    node->id = 99;
    scenario->addNode(node, false, 12);
    // 99 is overwritten by 12.
    EXPECT_EQ(node->id, 12u);
    EXPECT_EQ(scenario->getElement(12), node);
}

TEST_F(ScenarioTest, GetElementsAnswersInAscendingId) {
    addNode(ElementType::Junction, 9);
    addNode(ElementType::Reservoir, 2);
    addNode(ElementType::HumanDemand, 5);
    std::vector<unsigned int> ids;
    for (const auto& element : scenario->getElements()) ids.push_back(element->id);
    // Added in the order 9, 2, 5, listed as 2, 5, 9.
    EXPECT_EQ(ids, (std::vector<unsigned int>{2, 5, 9}));
}

// Legacy link 2 and point 2 are different elements: end lookups by point id must find the node,
// and a lookup by the link's own id must find the link.
TEST_F(ScenarioTest, LinkAndPointOfTheSameLegacyIdStayApart) {
    addNode(ElementType::Reservoir, 1);
    const auto point2 = addNode(ElementType::Reservoir, 2);
    addNode(ElementType::Junction, 3);
    const auto link2 = addLink(2);
    const auto link1 = addLink(1);

    EXPECT_EQ(scenario->getElement(2), point2);
    // The nodes hold ids 1 to 3, so the links get 4 and 5 in the order they were added, whatever
    // id they carried.
    EXPECT_EQ(link2->id, 4u);
    EXPECT_EQ(link1->id, 5u);
    EXPECT_EQ(scenario->getElement(link2->id), link2);
    EXPECT_EQ(scenario->getElement(link1->id), link1);
    EXPECT_EQ(scenario->getElements().size(), 5u);
}

TEST_F(ScenarioTest, RefusesWhatItCannotHold) {
    addNode(ElementType::Junction, 1);
    EXPECT_THROW(addNode(ElementType::Reservoir, 1), std::invalid_argument);
    // Each of these throws invalid_argument: a reused id, a link passed as a node, a node passed
    // as a link, and a null node.
    EXPECT_THROW(scenario->addNode(ElementFactory::make(ElementType::NaturalLink), false, 2), std::invalid_argument);
    EXPECT_THROW(scenario->addLink(ElementFactory::make(ElementType::Junction), false), std::invalid_argument);
    EXPECT_THROW(scenario->addNode(nullptr, false, 3), std::invalid_argument);
}

TEST_F(ScenarioTest, NewConfigurationHasNoStates) {
    const auto configuration = scenario->getHydrologicalStateConfiguration();
    EXPECT_EQ(configuration->getCurrentHydrologicalStateType().getCode(), HydrologicalStateType::None);
    EXPECT_EQ(configuration->getCurrentHydrologicalStateType().getName(), "Sem");
    // A new configuration has no x values and so no states; the state count follows the number of
    // x values set.
    EXPECT_TRUE(configuration->getXValues().empty());
    EXPECT_EQ(configuration->getNumOfStates(), 0u);
    configuration->setXValues({0.3, 0.6, 1.0});
    EXPECT_EQ(configuration->getNumOfStates(), 3u);
}

struct SettingsCase {
    std::string name;
    ElementType type;
    bool isReservoir;
    bool isDemand;
    SerieType stateSerieType;
    std::string stateUnit;
};

class ScenarioSettings : public ScenarioTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ScenarioSettings, AddNodeCreatesOnePairPerConfiguredState) {
    const SettingsCase& c = GetParam();
    scenario->getHydrologicalStateConfiguration()->setXValues({0.3, 0.6, 1.0});
    addNode(c.type, 4);
    // Settings are keyed by the node's id.
    const auto settings = scenario->settingsManager->getSettings(4);
    EXPECT_EQ(std::dynamic_pointer_cast<PriorityReservoirSettings>(settings) != nullptr, c.isReservoir);
    EXPECT_EQ(std::dynamic_pointer_cast<PriorityDemandSettings>(settings) != nullptr, c.isDemand);
    const auto priority = std::dynamic_pointer_cast<PrioritySettings>(settings);
    // A junction gets no PrioritySettings, so its case ends here and its series type and unit are
    // never checked.
    if (!priority) return;
    EXPECT_EQ(priority->priority, 0);
    ASSERT_EQ(priority->getPrioritySeries().size(), 3u);
    for (const auto& pair : priority->getPrioritySeries()) {
        // Each pair starts with priority 0 and its own series, carrying the kind's state type, its
        // unit and the scenario interval.
        EXPECT_EQ(pair.first, 0u);
        ASSERT_NE(pair.second, nullptr);
        EXPECT_EQ(pair.second->getSerieType().getCode(), c.stateSerieType);
        EXPECT_EQ(pair.second->getUnit().getName(), c.stateUnit);
        EXPECT_EQ(pair.second->getInterval(), interval);
    }
    // Distinct pointers show that each state gets its own series rather than one shared series.
    EXPECT_NE(priority->getPrioritySeries()[0].second, priority->getPrioritySeries()[1].second);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScenarioSettings,
    ::testing::ValuesIn(std::vector<SettingsCase>{
        {"reservoir", ElementType::Reservoir, true, false, SerieType::TargetVolume, "adimensional"},
        {"humanDemand", ElementType::HumanDemand, false, true, SerieType::WaterDemand, "m³/s"},
        {"agricultureDemand", ElementType::AgricultureDemand, false, true, SerieType::WaterDemand, "m³/s"},
        {"drain", ElementType::DrainDemand, false, true, SerieType::WaterDemand, "m³/s"},
        {"junction", ElementType::Junction, false, false, SerieType::WaterDemand, ""},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(ScenarioTest, SettingsKeepTheStateCountOfTheirCreation) {
    addNode(ElementType::Reservoir, 1);
    scenario->getHydrologicalStateConfiguration()->setXValues({0.5, 1.0});
    addNode(ElementType::Reservoir, 2);
    const auto first = std::dynamic_pointer_cast<PrioritySettings>(scenario->settingsManager->getSettings(1));
    const auto second = std::dynamic_pointer_cast<PrioritySettings>(scenario->settingsManager->getSettings(2));
    // Reservoir 1 was added before any x values were set, so it keeps zero pairs; the later
    // configuration change does not reach it.
    EXPECT_TRUE(first->getPrioritySeries().empty());
    EXPECT_EQ(second->getPrioritySeries().size(), 2u);
}

TEST_F(ScenarioTest, PriorityOfAPairIsSetByIndex) {
    scenario->getHydrologicalStateConfiguration()->setXValues({0.5, 1.0});
    addNode(ElementType::Reservoir, 1);
    const auto settings = std::dynamic_pointer_cast<PriorityReservoirSettings>(scenario->settingsManager->getSettings(1));
    // The arguments are priority, then pair index: index 1 sets the second pair to 4 and leaves
    // the first at 0. Index 2 is past the two pairs and throws out_of_range.
    settings->setPriorityOfPairPrioritySerie(4, 1);
    EXPECT_EQ(settings->getPrioritySeries()[0].first, 0u);
    EXPECT_EQ(settings->getPrioritySeries()[1].first, 4u);
    EXPECT_THROW(settings->setPriorityOfPairPrioritySerie(4, 2), std::out_of_range);
    // The hydrological-state flag starts false and can be set.
    EXPECT_FALSE(settings->getIsHydrologicalStateSystem());
    settings->setIsHydrologicalStateSystem(true);
    EXPECT_TRUE(settings->getIsHydrologicalStateSystem());
}

TEST_F(ScenarioTest, PlainScenarioCreatesNoSettings) {
    Scenario plain(std::make_shared<ExecutionMethod>(Continuous()), 1, interval, "Plain");
    plain.addNode(ElementFactory::make(ElementType::Reservoir), false, 1);
    // Unlike the PriorityScenario fixture, adding a reservoir here leaves getSettings null.
    EXPECT_EQ(plain.settingsManager->getSettings(1), nullptr);
}
}  // namespace
