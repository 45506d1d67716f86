/*
 * Tests the machinery the loaders share. The step list must be built once and each step run once,
 * and a cancel from the progress callback must stop the later steps. Each loader checks element
 * types before any step, the factories make the right loader or refuse other types, and the id
 * queries give ascending keys without repeats. The 2010 node step must load only its own points of
 * its type, and malformed rows stop a step with a named error. CountingLoader replaces the steps
 * of a 2013 node loader with counters.
 */
#include "importer/gen2010/NodeProjectManager.h"
#include "importer/gen2010/ReservoirProjectManager.h"
#include "importer/gen2013/DemandProjectManager.h"
#include "importer/gen2013/JunctionProjectManager.h"
#include "importer/gen2013/LinkProjectManager.h"
#include "importer/gen2013/ReservoirProjectManager.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/support/ExpectError.h"

#include "importer/LoaderSupport.h"

#include <KOVACoreProgressBar.h>
#include <Reservoir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {
using namespace kovatest;

// A loader with three steps that count their runs; the second ticks.
class CountingLoader : public Brenmoor2013::NodeProjectManager {
public:
    using NodeProjectManager::NodeProjectManager;

    // Each step gets the loader as an ElementProjectManager pointer and casts it back to reach
    // runs. Only the second step calls tick, which is where a cancel can be raised.
    void makeLambdas() override {
        ++fillCount;
        lambdas = {[](ElementProjectManager* self, KOVACoreProgressBar&) { ++static_cast<CountingLoader*>(self)->runs[0]; },
                   [](ElementProjectManager* self, KOVACoreProgressBar& bar) {
                       ++static_cast<CountingLoader*>(self)->runs[1];
                       tick(bar);
                   },
                   [](ElementProjectManager* self, KOVACoreProgressBar&) { ++static_cast<CountingLoader*>(self)->runs[2]; }};
    }
    // Left empty, so the empty element set passes with no type check.
    void validElement() override {}

    int fillCount = 0;
    int runs[3] = {0, 0, 0};
};

// numOfLambdas is asked before load, yet fillCount ends at 1, so load reuses the list built for
// the count.
TEST(LoaderBaseTest, StepListIsFilledOnceAndEachStepRunsOnce) {
    CountingLoader loader({}, makeScenario(monthlyDates(1, 2000, 1, 2000)));
    EXPECT_EQ(loader.numOfLambdas(), 3u);
    KOVACoreProgressBar bar(0, 3, nullptr);
    loader.load(bar);
    EXPECT_EQ(loader.fillCount, 1);
    EXPECT_EQ(std::vector<int>(loader.runs, loader.runs + 3), (std::vector<int>{1, 1, 1}));
}

TEST(LoaderBaseTest, CancelInAStepStopsTheLaterSteps) {
    CountingLoader loader({}, makeScenario(monthlyDates(1, 2000, 1, 2000)));
    // The callback answers false, so the tick in step two throws ProgressCancelException. Steps
    // one and two have run and step three never does.
    KOVACoreProgressBar bar(0, loader.numOfLambdas(), [](long, long) { return false; });
    expectError<KOVACoreProgressBar::ProgressCancelException>([&] { loader.load(bar); }, "KovaCoreProgressBar canceled");
    EXPECT_EQ(std::vector<int>(loader.runs, loader.runs + 3), (std::vector<int>{1, 1, 0}));
}

struct WrongTypeCase {
    std::string name;
    ElementType kind;
    ElementType intruder;
    std::string message;
};

template <class G>
class WrongElementTypeTest : public ::testing::Test {};
TYPED_TEST_SUITE(WrongElementTypeTest, Generations);

TYPED_TEST(WrongElementTypeTest, EachKindNamesItselfBeforeAnyStep) {
    for (const WrongTypeCase& c : std::vector<WrongTypeCase>{
             {"reservoir", ElementType::Reservoir, ElementType::Junction, "ReservoirProjectManager::validElement(): invalid element type"},
             {"demand", ElementType::HumanDemand, ElementType::DrainDemand, "DemandProjectManager::validElement(): invalid element type"},
             {"junction", ElementType::Junction, ElementType::Reservoir, "JunctionProjectManager::validElement(): invalid element type"},
             {"link", ElementType::NaturalLink, ElementType::ArtificialLink, "LinkProjectManager::validElement(): invalid element type"}}) {
        // Ids 1 and 3 are of the kind under test, and slot 2 is replaced by an element of another
        // type.
        Elements elements = makeElements(c.kind, {1, 3});
        elements[2] = makeElements(c.intruder, {2})[2];
        // No project database is made here, so the message has to come from the type check.
        const auto loader = TypeParam::Loaders::make(c.kind, elements, makeScenario(monthlyDates(1, 2000, 1, 2000)));
        KOVACoreProgressBar bar(0, 1, nullptr);
        expectError<std::invalid_argument>([&] { loader->load(bar); }, c.message);
    }
}

// AnimalDemand is refused by both factories of each generation.
TYPED_TEST(WrongElementTypeTest, FactoriesRefuseOtherTypes) {
    expectError<std::invalid_argument>([] { TypeParam::BdIds::makeVectorOfBdIds(ElementType::AnimalDemand); },
                                       "ElementBdIdFactory::makeVectorOfBdIds: invalid element type");
    expectError<std::invalid_argument>(
        [] { TypeParam::Loaders::make(ElementType::AnimalDemand, {}, makeScenario(monthlyDates(1, 2000, 1, 2000))); },
        "ElementProjectManagerFactory::make: invalid element type");
}

TEST(LoaderFactoryTest, MakesTheLoaderOfEachKind) {
    const auto scenario = makeScenario(monthlyDates(1, 2000, 1, 2000));
    using F13 = Brenmoor2013::ElementProjectManagerFactory;
    EXPECT_NE(std::dynamic_pointer_cast<Brenmoor2013::ReservoirProjectManager>(F13::make(ElementType::Reservoir, {}, scenario)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Brenmoor2013::DemandProjectManager>(F13::make(ElementType::HumanDemand, {}, scenario)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Brenmoor2013::JunctionProjectManager>(F13::make(ElementType::Junction, {}, scenario)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Brenmoor2013::LinkProjectManager>(F13::make(ElementType::NaturalLink, {}, scenario)), nullptr);
    using F10 = Brenmoor2010::ElementProjectManagerFactory;
    // 2010 has one NodeProjectManager class for all nodes, told apart by getElementType: junction
    // 1, reservoir 2, demand 3, and 0 for the link loader.
    const auto reservoirs = std::dynamic_pointer_cast<Brenmoor2010::NodeProjectManager>(F10::make(ElementType::Reservoir, {}, scenario));
    const auto demands = std::dynamic_pointer_cast<Brenmoor2010::NodeProjectManager>(F10::make(ElementType::HumanDemand, {}, scenario));
    const auto junctions = std::dynamic_pointer_cast<Brenmoor2010::NodeProjectManager>(F10::make(ElementType::Junction, {}, scenario));
    ASSERT_TRUE(reservoirs && demands && junctions);
    EXPECT_EQ(reservoirs->getElementType(), 2u);
    EXPECT_EQ(demands->getElementType(), 3u);
    EXPECT_EQ(junctions->getElementType(), 1u);
    EXPECT_EQ(F10::make(ElementType::NaturalLink, {}, scenario)->getElementType(), 0u);
}

template <class G>
class BdIdTest : public LegacyProjectTest {};
TYPED_TEST_SUITE(BdIdTest, Generations);

TYPED_TEST(BdIdTest, EachKindSendsItsIdQuery) {
    // With empty tables every kind yields no ids, but each kind still sends its query, in the
    // generation's expected order.
    this->makeProject(TypeParam::generation, {});
    for (ElementType type : {ElementType::Reservoir, ElementType::HumanDemand, ElementType::Junction, ElementType::NaturalLink})
        EXPECT_TRUE(TypeParam::BdIds::makeVectorOfBdIds(type).empty());
    EXPECT_EQ(queryLog(), TypeParam::idQueries());
}

TYPED_TEST(BdIdTest, KeysAscendOnceEach) {
    // The two rows under key 12 give one entry, and the keys come out ascending: {3, 12}.
    EXPECT_EQ(TypeParam::BdIds::makeVector({{12, {{"12", "a"}, {"12", "b"}}}, {3, {{"3"}}}}),
              (std::vector<unsigned int>{3, 12}));
    // Junction rows 12, 3, 12 give the same ascending, single-entry result from the database.
    this->makeProject(TypeParam::generation, {TypeParam::junctionRow("12", "a", "0", "0"), TypeParam::junctionRow("3", "b", "0", "0"),
                                              TypeParam::junctionRow("12", "c", "0", "0")});
    EXPECT_EQ(TypeParam::BdIds::makeVectorOfBdIds(ElementType::Junction), (std::vector<unsigned int>{3, 12}));
}

class NodeStep2010Test : public LegacyProjectTest {
protected:
    std::shared_ptr<Scenario> scenario = makeScenario(monthlyDates(1, 2000, 12, 2000));
    ProgressRecorder progress;
};

TEST_F(NodeStep2010Test, LoadsOnlyTheLoadersOwnPointsOfItsType) {
    // Points 5 and 9 are of type 2 and point 6 is of type 3. The loader owns 5 and 6, so the type
    // filter in the query drops 6 and the ownership check drops 9.
    makeProject(2010, {"INSERT INTO Pontos VALUES (5, 'Cinco', 2, 455630, 9417480, 'M'), (9, 'Nove', 2, 1, 1, 'M'), "
                       "(6, 'Seis', 3, 1, 1, 'M');"});
    Brenmoor2010::ReservoirProjectManager loader(makeElements(ElementType::Reservoir, {5, 6}), scenario);
    KOVACoreProgressBar bar(0, 1, progress.callback());
    // The step is called directly, with the loader passed as its self pointer.
    Brenmoor2010::NodeProjectManager::loadGeneralInfo(&loader, bar);
    const auto five = std::dynamic_pointer_cast<Reservoir>(scenario->getElement(5));
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->getName(), "Cinco");
    EXPECT_EQ(scenario->getElement(9), nullptr);
    EXPECT_EQ(scenario->getElement(6), nullptr);  // a demand point, not of this loader's type
    EXPECT_EQ(progress.calls.size(), 1u);
    // 2 is the reservoir type code also returned by getElementType above.
    EXPECT_EQ(queryLog(), (std::vector<std::string>{"0 select * from Pontos where Tipo = 2", "1 select Pto, U from Vazao"}));
}

TEST_F(NodeStep2010Test, NoRowsNoTickNoFlow) {
    // Vazao has a row for point 5, but Pontos is empty.
    makeProject(2010, {"INSERT INTO Vazao VALUES (5, 2000, 1, 1.5);"});
    Brenmoor2010::ReservoirProjectManager loader(makeElements(ElementType::Reservoir, {5}), scenario);
    KOVACoreProgressBar bar(0, 1, progress.callback());
    Brenmoor2010::NodeProjectManager::loadGeneralInfo(&loader, bar);
    EXPECT_TRUE(progress.calls.empty());
    // Without point rows the step neither ticks nor asks for flows.
    EXPECT_EQ(queryLog(), std::vector<std::string>{"0 select * from Pontos where Tipo = 2"});
}

struct BadRowCase {
    std::string name;
    std::string answer;  // the query program's whole answer
    std::string what;
    bool isRange;
};

class BadNodeRows : public ScratchDir, public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(BadNodeRows, StopTheStep) {
    const BadRowCase& c = GetParam();
    std::ofstream("answer.txt") << c.answer;
    // Every query gets the same answer file.
    ImportSession session("x.mdb", writeShellProgram("answer", "cp answer.txt query-result.txt\n"));
    Brenmoor2013::JunctionProjectManager loader(makeElements(ElementType::Junction, {21}),
                                                makeScenario(monthlyDates(1, 2000, 1, 2000)));
    KOVACoreProgressBar bar(0, 1, nullptr);
    if (c.isRange) expectError<std::out_of_range>([&] { loader.load(bar); }, c.what);
    else expectError<std::invalid_argument>([&] { loader.load(bar); }, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadNodeRows,
    ::testing::ValuesIn(std::vector<BadRowCase>{
        {"noNorthing", "21;Nome;516388.6\n", "NodeProjectManager::loadNodeInfo: row too short", true},
        {"eastingNoNumber", "21;Nome;x;9301507.9\n", "stod", false},
        {"northingOutOfRange", "21;Nome;1;1e999\n", "stod", true},
    }),
    [](const auto& info) { return info.param.name; });

TEST(LoaderBaseTest, ElementInfoNeedsIdAndName) {
    Brenmoor2013::JunctionProjectManager loader({}, makeScenario(monthlyDates(1, 2000, 1, 2000)));
    // A row holding only the id lacks the name that loadElementInfo also reads.
    expectError<std::out_of_range>([&] { loader.loadElementInfo(makeElements(ElementType::Junction, {1})[1], {"1"}); },
                                   "ElementProjectManager::loadElementInfo: row too short");
}
}  // namespace
