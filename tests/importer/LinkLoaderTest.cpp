/*
 * Runs one set of link-loader tests against both legacy generations. Links2010 and Links2013 write
 * the insert rows their generation's tables hold and give the number of progress steps their
 * loader has. LinkLoaderTest puts reservoirs 1 and 2 and junction 3 in a scenario, builds a
 * project database from the rows and runs the generation's loader over the given legacy ids while
 * recording each progress tick. The tests check end wiring, loss and capacity series, scenario
 * ids, ticks, the query log, and which bad ends or rows stop a load. BadLinkRows instead answers
 * every query through a shell program with fixed text, so that malformed rows reach the loader.
 */
#include "importer/gen2010/LinkProjectManager.h"
#include "importer/gen2013/LinkProjectManager.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/support/ExpectError.h"

#include <ElementFactory.h>
#include <KOVACoreProgressBar.h>
#include <Link.h>
#include <Node.h>
#include <Serie.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {
using namespace kovatest;

// The link tables of each generation as row writers, so one test body reads the same for both.
struct Links2010 : Gen2010 {
    using Loader = Brenmoor2010::LinkProjectManager;
    // Three steps for 2010, so a full load ticks (1, 3), (2, 3), (3, 3).
    static constexpr long steps = 3;

    // Links, and the loss coefficient in LinksDados ([3]).
    static std::vector<std::string> linkRows(const std::string& id, const std::string& name, const std::string& from,
                                             const std::string& to, const std::string& coefficient) {
        // 2010 spreads a link over two tables: Links holds id, name and both ends, and LinksDados
        // holds the data row with the coefficient as its fourth column.
        return {"INSERT INTO Links VALUES (" + id + ", '" + name + "', " + from + ", " + to + ");",
                "INSERT INTO LinksDados VALUES (" + id + ", 10.0, 0.0, " + coefficient + ");"};
    }
    static std::string capacityRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO LinksCmaxEH VALUES (" + id + ", " + std::to_string(state) + ", " + value + ");";
    }
};

struct Links2013 : Gen2013 {
    using Loader = Brenmoor2013::LinkProjectManager;
    static constexpr long steps = 2;

    static std::vector<std::string> linkRows(const std::string& id, const std::string& name, const std::string& from,
                                             const std::string& to, const std::string& coefficient) {
        // 2013 keeps a link in one row, with the loss coefficient as its fifth column.
        return {"INSERT INTO Tk_Lnk_FEA VALUES (" + id + ", '" + name + "', " + from + ", " + to + ", " + coefficient +
                ", 1.5, 10.0);"};
    }
    static std::string capacityRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO BrnLnkCmaxSC VALUES (" + id + ", " + std::to_string(state) + ", " + value + ");";
    }
};

// a is taken by value, so the copy grows and the caller's vectors stay as they are.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Scenario interval shared by all cases; the series checks sample Date(2000, 1, 1) and Date(2001,
// 12, 1) against it.
const Interval twoYears = monthlyDates(1, 2000, 12, 2001);

template <class G>
class LinkLoaderTest : public LegacyProjectTest {
protected:
    // Reservoirs 1 and 2 and junction 3 in the scenario, as the node loaders leave them.
    void SetUp() override {
        // The base setup runs before the nodes are added.
        LegacyProjectTest::SetUp();
        addNodes();
    }
    void addNodes() {
        // The nodes take the explicit ids 1 to 3, so the links added later get ids from 4 up.
        for (const auto& [id, type] : std::vector<std::pair<unsigned int, ElementType>>{
                 {1, ElementType::Reservoir}, {2, ElementType::Reservoir}, {3, ElementType::Junction}})
            scenario->addNode(ElementFactory::make(type), false, id);
    }

    // elements is kept as a member so that link() can find each loaded link by its legacy id
    // afterwards. The bar spans the loader's step count and reports every tick to progress.
    void load(const std::vector<unsigned int>& ids) {
        elements = makeElements(ElementType::NaturalLink, ids);
        typename G::Loader loader(elements, scenario);
        KOVACoreProgressBar bar(0, loader.numOfLambdas(), progress.callback());
        loader.load(bar);
    }

    // Looks up by legacy id in the loaded elements, and at() throws for an id that was not loaded.
    // node() looks up by scenario id instead.
    std::shared_ptr<Link> link(unsigned int legacyId) const { return std::dynamic_pointer_cast<Link>(elements.at(legacyId)); }
    std::shared_ptr<Node> node(unsigned int id) const { return std::dynamic_pointer_cast<Node>(scenario->getElement(id)); }
    std::vector<std::shared_ptr<Link>> links(std::initializer_list<unsigned int> legacyIds) const {
        std::vector<std::shared_ptr<Link>> result;
        for (unsigned int id : legacyIds) result.push_back(link(id));
        return result;
    }

    std::shared_ptr<Scenario> scenario = makeScenario(twoYears);
    Elements elements;
    ProgressRecorder progress;
};

using LinkGenerations = ::testing::Types<Links2010, Links2013>;
TYPED_TEST_SUITE(LinkLoaderTest, LinkGenerations);

// Legacy link ids 1 to 4 are also point ids; the ends are the points.
TYPED_TEST(LinkLoaderTest, JoinsEndsAndCarriesLossAndCapacity) {
    using G = TypeParam;
    // The links are inserted out of id order. Link 9 joins points 8 and 9 and is not among the
    // loaded ids, so neither it nor its capacity row may appear. Link 2 has two state-1 capacity
    // rows and one state-2 row.
    this->makeProject(G::generation, G::linkRows("2", "Canal", "1", "2", "0.05") + G::linkRows("1", "Trecho", "2", "3", "0.0") +
                                         G::linkRows("4", "Retorno", "2", "1", "0.02") +
                                         G::linkRows("3", "Volta", "3", "1", "0.1") +
                                         G::linkRows("9", "Outro projeto", "8", "9", "0.5") +
                                         std::vector<std::string>{G::capacityRow("2", 1, "22.0"), G::capacityRow("2", 1, "99.0"),
                                                                  G::capacityRow("2", 2, "50.0"), G::capacityRow("9", 1, "7.0"),
                                                                  G::capacityRow("3", 1, "0.6")});
    // Only legacy ids 1 to 4 are loaded.
    this->load({1, 2, 3, 4});

    // They enter in ascending legacy id, with the ids that follow the largest point id.
    for (unsigned int legacyId : {1u, 2u, 3u, 4u}) EXPECT_EQ(this->scenario->getElement(3 + legacyId), this->link(legacyId));
    // 3 nodes plus 4 links; link 9 was not added.
    EXPECT_EQ(this->scenario->getElements().size(), 7u);
    EXPECT_EQ(this->link(2)->getName(), "Canal");
    // Link 2 ("Canal") runs from point 1 to point 2.
    EXPECT_EQ(this->link(2)->upstream.lock(), this->node(1));
    EXPECT_EQ(this->link(2)->downstream.lock(), this->node(2));
    // Each node's link lists follow ascending legacy id: node 1 is left by link 2 and entered by 3
    // (3 -> 1) and 4 (2 -> 1).
    EXPECT_EQ(this->node(1)->getDownstreamLinks(), this->links({2}));
    EXPECT_EQ(this->node(1)->getUpstreamLinks(), this->links({3, 4}));
    EXPECT_EQ(this->node(2)->getDownstreamLinks(), this->links({1, 4}));
    EXPECT_EQ(this->node(2)->getUpstreamLinks(), this->links({2}));
    EXPECT_EQ(this->node(3)->getUpstreamLinks(), this->links({1}));
    EXPECT_EQ(this->node(3)->getDownstreamLinks(), this->links({3}));

    for (const Date& date : {Date(2000, 1, 1), Date(2001, 12, 1)}) {
        // The loss coefficient becomes a percentage: 0.05 -> 5.0, 0.02 -> 2.0, 0.1 -> 10.0, the
        // same at both ends of the interval.
        EXPECT_EQ(this->link(2)->getSerie(SerieType::LinkLoss)->getValue(date), 5.0);
        EXPECT_EQ(this->link(4)->getSerie(SerieType::LinkLoss)->getValue(date), 2.0);
        EXPECT_EQ(this->link(3)->getSerie(SerieType::LinkLoss)->getValue(date), 10.0);
        EXPECT_EQ(this->link(2)->getSerie(SerieType::LinkLimitSerie)->getValue(date), 22.0);  // the first state-1 row
        // Capacity is taken as written, without the scaling applied to loss.
        EXPECT_EQ(this->link(3)->getSerie(SerieType::LinkLimitSerie)->getValue(date), 0.6);
    }
    // The loss series spans the scenario's interval.
    EXPECT_EQ(this->link(2)->getSerie(SerieType::LinkLoss)->getInterval(), twoYears);
    // The capacity series used to keep the default interval although it held the scenario's dates.
    EXPECT_EQ(this->link(2)->getSerie(SerieType::LinkLimitSerie)->getInterval(), twoYears);
    EXPECT_EQ(this->link(1)->getSerie(SerieType::LinkLimitSerie)->getInterval(), Interval());  // no capacity row
    // The capacity series of a link without capacity rows reads 0.
    EXPECT_EQ(this->link(1)->getSerie(SerieType::LinkLimitSerie)->getValue(Date(2000, 1, 1)), 0.0);

    std::vector<std::pair<long, long>> ticks;
    // The expected ticks run from (1, steps) to (steps, steps), one for each step.
    for (long value = 1; value <= G::steps; ++value) ticks.emplace_back(value, G::steps);
    EXPECT_EQ(this->progress.calls, ticks);
    // Each generation also has a fixed list of queries its link loader must send.
    EXPECT_EQ(queryLog(), G::linkQueries());
}

// With empty tables no step ticks, the scenario keeps only its three nodes, and the same queries
// are still sent.
TYPED_TEST(LinkLoaderTest, ProjectWithoutLinksAddsNoTick) {
    this->makeProject(TypeParam::generation, {});
    this->load({});
    EXPECT_TRUE(this->progress.calls.empty());
    EXPECT_EQ(this->scenario->getElements().size(), 3u);
    EXPECT_EQ(queryLog(), TypeParam::linkQueries());
}

struct EndCase {
    std::string name;
    // Link 1 entered the scenario as id 4, which is why "4" as an end names a link, not a node.
    std::string from, to;  // of link 2, after link 1 (1 -> 2) got the scenario id 4
    std::string what;
};

// The ends are looked up before anything is attached; the link is in the scenario already. An
// end that is no number used to stop the load with "stoul" instead.
TYPED_TEST(LinkLoaderTest, EndThatIsNoNodeStopsTheLoad) {
    using G = TypeParam;
    const std::string upstream = "LinkProjectManager::loadGeneralInfo: invalid upStream";
    const std::string downstream = "LinkProjectManager::loadGeneralInfo: invalid downStream";
    // 8 and 9 are not in the scenario, 4 and 2 lead to links, and text, NULL, -2 and a value
    // beyond 32 bits are all reported as an invalid end, not as a parse error. bothMissing names
    // the upstream end, so that end is checked first.
    for (const EndCase& c : std::vector<EndCase>{{"upstreamMissing", "8", "1", upstream},
                                                 {"downstreamMissing", "1", "8", downstream},
                                                 {"bothMissing", "8", "9", upstream},
                                                 {"upstreamIsALink", "4", "1", upstream},
                                                 {"downstreamIsALink", "2", "4", downstream},
                                                 {"upstreamNoNumber", "'x'", "1", upstream},
                                                 {"bothNoNumber", "'x'", "'y'", upstream},
                                                 {"downstreamEmpty", "1", "NULL", downstream},
                                                 {"downstreamNegative", "1", "-2", downstream},
                                                 {"downstreamBeyondThirtyTwoBits", "1", "4294967298", downstream}}) {
        SCOPED_TRACE(c.name);
        // Each case starts over, with the project manager cleared, the database file removed and a
        // fresh scenario and nodes, so links from an earlier case cannot leak into the next.
        BrenmoorProjectManager::cleanInstance();
        std::filesystem::remove(this->database());
        this->scenario = makeScenario(twoYears);
        this->addNodes();
        this->makeProject(G::generation, G::linkRows("1", "Primeiro", "1", "2", "0.0") +
                                             G::linkRows("2", "Segundo", c.from, c.to, "0.0"));
        expectError<std::runtime_error>([this] { this->load({1, 2}); }, c.what);
        // Link 2 already holds id 5 when the error is thrown, but it has no upstream end, and
        // nodes 1 and 2 still list only link 1.
        EXPECT_EQ(this->scenario->getElement(5), this->link(2));
        EXPECT_EQ(this->link(2)->upstream.lock(), nullptr);
        EXPECT_EQ(this->node(1)->getDownstreamLinks(), this->links({1}));
        EXPECT_EQ(this->node(2)->getUpstreamLinks(), this->links({1}));
    }
}

// Removes one series from the element before loading; the step that fills that series must throw.
TYPED_TEST(LinkLoaderTest, MissingSeriesStopTheirStep) {
    using G = TypeParam;
    for (const SerieType missing : {SerieType::LinkLoss, SerieType::LinkLimitSerie}) {
        SCOPED_TRACE(static_cast<int>(missing));
        BrenmoorProjectManager::cleanInstance();
        std::filesystem::remove(this->database());
        this->makeProject(G::generation, G::linkRows("1", "L", "1", "2", "0.1") + std::vector<std::string>{G::capacityRow("1", 1, "3.0")});
        // The elements are built here, not in load(), so that a series can be erased before the
        // loader is constructed.
        Elements elements = makeElements(ElementType::NaturalLink, {1});
        elements.at(1)->inputSeries->series.erase(missing);
        this->scenario = makeScenario(twoYears);
        this->addNodes();
        typename G::Loader loader(elements, this->scenario);
        // No callback is given, so the ticks are not recorded.
        KOVACoreProgressBar bar(0, G::steps, nullptr);
        expectError<std::invalid_argument>([&] { loader.load(bar); }, "Invalid serie type!");
    }
}

// Fixed to the 2010 generation, whose separate data table allows a link without a data row.
class Link2010Test : public LinkLoaderTest<Links2010> {};

TEST_F(Link2010Test, LinkWithoutDataRowKeepsItsLoss) {
    // The only LinksDados row belongs to id 7, which is not a link.
    makeProject(2010, {"INSERT INTO Links VALUES (1, 'Sem dados', 1, 2);", "INSERT INTO LinksDados VALUES (7, 1, 0, 0.5);"});
    load({1});
    // Without its data row, link 1's loss series keeps the default interval and reads 0.
    EXPECT_EQ(link(1)->getSerie(SerieType::LinkLoss)->getInterval(), Interval());
    EXPECT_EQ(link(1)->getSerie(SerieType::LinkLoss)->getValue(Date(2000, 1, 1)), 0.0);
    // The missing data row does not stop the ends from being wired.
    EXPECT_EQ(link(1)->downstream.lock(), node(2));
    // The data step found a row but none of this loader's links: it still ticks.
    EXPECT_EQ(progress.calls.size(), 2u);
}

struct BadLinkRowCase {
    std::string name;
    int generation;
    std::string capacity;  // the answer to the capacity query
    std::string rows;      // the answer to every other query
    std::string what;
    // Selects whether out_of_range or invalid_argument is expected.
    bool isRange;
};

class BadLinkRows : public ScratchDir, public ::testing::WithParamInterface<BadLinkRowCase> {};

TEST_P(BadLinkRows, StopTheStep) {
    const BadLinkRowCase& c = GetParam();
    // The answer files are written in the current directory, where the shell program copies them
    // from.
    std::ofstream("capacity.txt") << c.capacity;
    std::ofstream("rows.txt") << c.rows;
    // The script looks at its second argument, the query: any query containing "Cmax", the
    // capacity tables of both generations, gets capacity.txt, and every other query gets rows.txt,
    // copied to query-result.txt.
    ImportSession session("x.mdb", writeShellProgram("answer", "case \"$2\" in\n"
                                                               "  *Cmax*) cp capacity.txt query-result.txt ;;\n"
                                                               "  *) cp rows.txt query-result.txt ;;\n"
                                                               "esac\n"));
    const std::shared_ptr<Scenario> scenario = makeScenario(twoYears);
    for (unsigned int id : {1u, 2u}) scenario->addNode(ElementFactory::make(ElementType::Reservoir), false, id);
    // Legacy id 101 matches the first field of every answer row.
    const Elements elements = makeElements(ElementType::NaturalLink, {101});
    KOVACoreProgressBar bar(0, 3, nullptr);
    // Picks the loader of the case's generation; both share the same bar.
    const auto run = [&] {
        if (c.generation == 2010) Brenmoor2010::LinkProjectManager(elements, scenario).load(bar);
        else Brenmoor2013::LinkProjectManager(elements, scenario).load(bar);
    };
    if (c.isRange) expectError<std::out_of_range>(run, c.what);
    else expectError<std::invalid_argument>(run, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLinkRows,
    ::testing::ValuesIn(std::vector<BadLinkRowCase>{
        {"noCapacity", 2013, "101\n", "", "LinkProjectManager::loadTrafficLimit: row too short", true},
        {"capacityNoNumber", 2010, "101;z\n", "", "stod", false},
        {"noDownstream", 2013, "", "101;Nome;1\n", "LinkProjectManager::loadGeneralInfo: row too short", true},
        {"noCoefficient", 2013, "", "101;Nome;1;2\n", "LinkProjectManager::loadGeneralInfo: row too short", true},
        {"coefficientNoNumber", 2013, "", "101;Nome;1;2;y;0\n", "stod", false},
        {"noDataCoefficient", 2010, "", "101;Nome;1\n", "LinkProjectManager::loadLinkDatas: row too short", true},
    }),
    [](const auto& info) { return info.param.name; });
}  // namespace
