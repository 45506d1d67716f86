/*
 * Checks CoreServiceManager's database-free delete and link-type change against a small priority
 * scenario of three nodes and three links. Each test starts from a fresh fixture, so every link
 * begins wired into both its end nodes and the scenario holds six elements. Deleting must unhook a
 * link from both ends and from the scenario. Changing a link's type must put a new object, with
 * the old id, name, ends and series, into every place the old one held.
 */
#include <CoreServiceManager.h>
#include <ElementFactory.h>
#include <ExecutionMethod.h>
#include <Link.h>
#include <Node.h>
#include <PriorityScenario.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {
const EnumPeriodicity monthly(1, "Mensal", "%m/%Y");

// Reservoirs A (1) and B (2) with the links A to B and B to A, and a junction C (3) below A.
class CoreServiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = addNode(ElementType::Reservoir, 1);
        b = addNode(ElementType::Reservoir, 2);
        c = addNode(ElementType::Junction, 3);
        ab = connect(a, b);
        ac = connect(a, c);
        ba = connect(b, a);
    }

    std::shared_ptr<Node> addNode(ElementType type, unsigned int id) {
        auto node = std::dynamic_pointer_cast<Node>(ElementFactory::make(type));
        scenario->addNode(node, false, id);
        return node;
    }

    // Wires both directions by hand: the link's weak ends and each node's link list. The order of
    // the connect calls in SetUp makes a's downstream list ab then ac, and the tests compare that
    // list exactly.
    std::shared_ptr<Link> connect(const std::shared_ptr<Node>& from, const std::shared_ptr<Node>& to) {
        auto link = std::dynamic_pointer_cast<Link>(ElementFactory::make(ElementType::NaturalLink));
        scenario->addLink(link, false);
        link->upstream = from;
        link->downstream = to;
        from->addDownstream(link);
        to->addUpstream(link);
        return link;
    }

    const Interval interval{Date(1990, 1, 1), Date(1990, 12, 1), monthly};
    // A PriorityScenario creates settings for added nodes, which DeletedNodeLosesItsSettings
    // relies on.
    std::shared_ptr<Scenario> scenario = std::make_shared<PriorityScenario>(
        std::make_shared<ExecutionMethod>(Continuous()), 1, interval, "Test");
    std::shared_ptr<Node> a, b, c;
    std::shared_ptr<Link> ab, ac, ba;
};

using Links = std::vector<std::shared_ptr<Link>>;

TEST_F(CoreServiceManagerTest, DeletedLinkLeavesTheScenarioAndBothNodes) {
    CoreServiceManager::deleteElementNoDatabase(scenario, ba);
    EXPECT_EQ(scenario->getElement(ba->id), nullptr);
    EXPECT_EQ(b->getDownstreamLinks(), Links{});
    EXPECT_EQ(a->getUpstreamLinks(), Links{});
    EXPECT_EQ(a->getDownstreamLinks(), (Links{ab, ac}));
    // Six elements minus the deleted link leave five.
    EXPECT_EQ(scenario->getElements().size(), 5u);
}

TEST_F(CoreServiceManagerTest, DeletingTwiceChangesNothingMore) {
    CoreServiceManager::deleteElementNoDatabase(scenario, ab);
    // The second call finds nothing left to remove and must neither throw nor drop another
    // element.
    CoreServiceManager::deleteElementNoDatabase(scenario, ab);
    EXPECT_EQ(a->getDownstreamLinks(), (Links{ac}));
    EXPECT_EQ(scenario->getElements().size(), 5u);
}

TEST_F(CoreServiceManagerTest, DeletedNodeLosesItsSettings) {
    CoreServiceManager::deleteElementNoDatabase(scenario, a);
    EXPECT_EQ(scenario->getElement(1), nullptr);
    EXPECT_EQ(scenario->settingsManager->getSettings(1), nullptr);
    // Only the settings keyed by the deleted node's id go; reservoir B's stay.
    EXPECT_NE(scenario->settingsManager->getSettings(2), nullptr);
}

TEST_F(CoreServiceManagerTest, ChangedLinkIsANewObjectInTheSamePlaces) {
    ab->setName("A-B");
    ab->getSerie(SerieType::LinkLoss)->setValue(Date(1990, 1, 1), 5.0);
    const unsigned int id = ab->id;

    const auto changed = CoreServiceManager::changeLinkTypeNoDatabase(ab, ElementType::ArtificialLink, scenario);

    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, ab);
    EXPECT_EQ(changed->elementType.getCode(), ElementType::ArtificialLink);
    EXPECT_EQ(changed->elementType.getName(), "Trecho artificial");
    EXPECT_EQ(changed->id, id);
    EXPECT_EQ(changed->getName(), "A-B");
    EXPECT_EQ(changed->upstream.lock(), a);
    EXPECT_EQ(changed->downstream.lock(), b);
    EXPECT_EQ(scenario->getElement(id), changed);
    // The new link takes ab's slot, ahead of ac, instead of being appended.
    EXPECT_EQ(a->getDownstreamLinks(), (Links{changed, ac}));
    EXPECT_EQ(b->getUpstreamLinks(), (Links{changed}));
    // The old object is left as it was, still a natural link.
    EXPECT_EQ(ab->elementType.getCode(), ElementType::NaturalLink);

    // The series outlive the old object, whose destruction empties only its own container.
    ab.reset();
    EXPECT_EQ(changed->getSerie(SerieType::LinkLoss)->getValue(Date(1990, 1, 1)), 5.0);
}

TEST_F(CoreServiceManagerTest, ChangingALinkTheScenarioDoesNotHoldGivesNothing) {
    CoreServiceManager::deleteElementNoDatabase(scenario, ba);
    EXPECT_EQ(CoreServiceManager::changeLinkTypeNoDatabase(ba, ElementType::ArtificialLink, scenario), nullptr);
    EXPECT_EQ(ba->elementType.getCode(), ElementType::NaturalLink);
}

TEST_F(CoreServiceManagerTest, ChangingToANodeTypeIsRefused) {
    EXPECT_THROW(CoreServiceManager::changeLinkTypeNoDatabase(ab, ElementType::Junction, scenario),
                 std::invalid_argument);
    // The refused call leaves the scenario still holding the original link.
    EXPECT_EQ(scenario->getElement(ab->id), ab);
}
}  // namespace
