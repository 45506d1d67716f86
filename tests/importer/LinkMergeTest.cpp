#include "importer/BrenmoorProjectLoader.h"

#include "tests/importer/support/LegacyProjectTest.h"

#include <ElementFactory.h>
#include <Link.h>
#include <Node.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {
using namespace kovatest;

enum class Outcome { OneWay, Merged, Gone };

struct MergeCase {
    std::string name;
    std::vector<std::pair<unsigned int, ElementType>> nodes;
    // Links in the order they are added (and get their ids): name, from, to (0: no downstream end).
    std::vector<std::tuple<std::string, unsigned int, unsigned int>> links;
    std::map<std::string, Outcome> expected;
};

// A scenario wired by hand as the link loaders wire theirs: both ends set, then the link handed
// to both nodes and added to the scenario.
class LinkMergeCases : public ::testing::TestWithParam<MergeCase> {
protected:
    void build(const MergeCase& c) {
        for (const auto& [id, type] : c.nodes) scenario->addNode(ElementFactory::make(type), false, id);
        for (const auto& [name, from, to] : c.links) {
            const auto link = std::dynamic_pointer_cast<Link>(ElementFactory::make(ElementType::NaturalLink));
            link->setName(name);
            const auto upstream = node(from);
            link->upstream = upstream;
            upstream->addDownstream(link);
            if (to != 0) {
                const auto downstream = node(to);
                link->downstream = downstream;
                downstream->addUpstream(link);
            }
            scenario->addLink(link, false);
            ids[name] = link->id;
        }
    }

    std::shared_ptr<Node> node(unsigned int id) const { return std::dynamic_pointer_cast<Node>(scenario->getElement(id)); }

    static bool holds(const std::vector<std::shared_ptr<Link>>& links, const std::shared_ptr<Element>& link) {
        return std::find(links.begin(), links.end(), link) != links.end();
    }

    std::shared_ptr<Scenario> scenario = makeScenario(monthlyDates(1, 2000, 12, 2000));
    std::map<std::string, unsigned int> ids;
};

TEST_P(LinkMergeCases, MergesOppositeReservoirLinks) {
    const MergeCase& c = GetParam();
    build(c);
    std::vector<std::shared_ptr<Link>> before;
    for (const auto& [name, from, to] : c.links) before.push_back(std::dynamic_pointer_cast<Link>(scenario->getElement(ids[name])));

    BrenmoorProjectLoader::transformBirectionalLinks(scenario);

    std::size_t links = 0;
    for (std::size_t i = 0; i < c.links.size(); ++i) {
        const auto& [name, from, to] = c.links[i];
        const Outcome outcome = c.expected.at(name);
        const auto link = std::dynamic_pointer_cast<Link>(scenario->getElement(ids[name]));
        if (outcome == Outcome::Gone) {
            EXPECT_EQ(link, nullptr) << name;
            EXPECT_FALSE(holds(node(from)->getDownstreamLinks(), before[i])) << name;
            if (to != 0) {
                EXPECT_FALSE(holds(node(to)->getUpstreamLinks(), before[i])) << name;
            }
            continue;
        }
        ++links;
        ASSERT_NE(link, nullptr) << name;
        EXPECT_EQ(link->getName(), name);
        EXPECT_EQ(static_cast<int>(link->elementType.getCode()), outcome == Outcome::Merged ? 10 : 11) << name;
        EXPECT_EQ(link->isBidirectional(), outcome == Outcome::Merged) << name;
        // The ends hold the scenario's object, the retyped one for a merged link.
        EXPECT_TRUE(holds(node(from)->getDownstreamLinks(), link)) << name;
        if (to != 0) {
            EXPECT_TRUE(holds(node(to)->getUpstreamLinks(), link)) << name;
        }
    }
    EXPECT_EQ(scenario->getElements().size(), c.nodes.size() + links);
}

const ElementType R = ElementType::Reservoir;
const ElementType D = ElementType::HumanDemand;
const ElementType J = ElementType::Junction;
const Outcome oneWay = Outcome::OneWay, merged = Outcome::Merged, gone = Outcome::Gone;

INSTANTIATE_TEST_SUITE_P(Scenarios, LinkMergeCases, ::testing::ValuesIn(std::vector<MergeCase>{
    {"noReservoirs", {{7, J}, {8, J}}, {{"J7J8", 7, 8}, {"J8J7", 8, 7}}, {{"J7J8", oneWay}, {"J8J7", oneWay}}},
    {"oppositePair", {{1, R}, {2, R}}, {{"AB", 1, 2}, {"BA", 2, 1}}, {{"AB", merged}, {"BA", gone}}},
    // The link leaving the reservoir listed first survives, although it was added last.
    {"firstReservoirDecides", {{1, R}, {2, R}}, {{"BA", 2, 1}, {"AB", 1, 2}}, {{"AB", merged}, {"BA", gone}}},
    {"oneWayOnly", {{1, R}, {2, R}}, {{"AB", 1, 2}}, {{"AB", oneWay}}},
    {"twoOutOneBack", {{1, R}, {2, R}}, {{"AB1", 1, 2}, {"AB2", 1, 2}, {"BA", 2, 1}},
     {{"AB1", merged}, {"AB2", oneWay}, {"BA", gone}}},
    {"otherNodeKinds", {{1, R}, {3, D}, {7, J}}, {{"AD", 1, 3}, {"DA", 3, 1}, {"AJ", 1, 7}, {"JA", 7, 1}},
     {{"AD", oneWay}, {"DA", oneWay}, {"AJ", oneWay}, {"JA", oneWay}}},
    {"threeReservoirs", {{1, R}, {2, R}, {3, R}}, {{"AB", 1, 2}, {"BA", 2, 1}, {"BC", 2, 3}, {"CB", 3, 2}},
     {{"AB", merged}, {"BA", gone}, {"BC", merged}, {"CB", gone}}},
    // A link from a reservoir to itself used to be taken as its own return link and deleted
    // while its reservoir's list was being walked.
    {"reservoirToItself", {{1, R}, {2, R}}, {{"AA", 1, 1}, {"AB", 1, 2}, {"BA", 2, 1}},
     {{"AA", oneWay}, {"AB", merged}, {"BA", gone}}},
    // Two links back: the second pass deletes the first survivor as its return link; retyping it
    // used to dereference the empty pointer the scenario gave for it.
    {"twoLinksBack", {{1, R}, {2, R}}, {{"AB", 1, 2}, {"BA1", 2, 1}, {"BA2", 2, 1}},
     {{"AB", gone}, {"BA1", gone}, {"BA2", merged}}},
    // A link whose end is empty, leaving the first reservoir or met among the second one's links
    // while looking for the way back: skipped, where it would be read through an empty pointer.
    {"emptyEnd", {{1, R}, {2, R}}, {{"AB", 1, 2}, {"A-", 1, 0}, {"B-", 2, 0}, {"BA", 2, 1}},
     {{"AB", merged}, {"A-", oneWay}, {"B-", oneWay}, {"BA", gone}}},
  }), [](const auto& info) { return info.param.name; });
}  // namespace
