/*
 * Typed tests run each generation's junction loader against a small built project and check what
 * it puts in the scenario, which queries it runs and how it ticks progress. Each test writes
 * project rows with makeProject, then loads through the fixture, then inspects the scenario,
 * queryLog and the recorded progress calls. The fixture gives the loader a fresh scenario over the
 * months of 2000 and the junction elements it is asked for, and drives load through a bar whose
 * total is the loader's step count.
 */
#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/support/ExpectError.h"

#include <Junction.h>
#include <KOVACoreProgressBar.h>
#include <KovaUtmDegreeConversion.h>
#include <Serie.h>

#include <gtest/gtest.h>

namespace {
using namespace kovatest;

template <class G>
class JunctionLoaderTest : public LegacyProjectTest {
protected:
    // Runs a junction loader holding ids over 2000, January to December.
    void loadJunctions(const std::vector<unsigned int>& ids) {
        // Twelve monthly dates, January to December 2000; the flow series' interval is checked
        // against this same range.
        scenario = makeScenario(monthlyDates(1, 2000, 12, 2000));
        typename G::Junctions loader(makeElements(ElementType::Junction, ids), scenario);
        // The total comes from numOfLambdas, so every loader step counts; progress.callback
        // records each tick and can cancel through stopAt.
        KOVACoreProgressBar bar(0, loader.numOfLambdas(), progress.callback());
        loader.load(bar);
    }

    std::shared_ptr<Junction> junction(unsigned int id) const {
        // Null both when the id never entered the scenario and when the element there is not a
        // Junction.
        return std::dynamic_pointer_cast<Junction>(scenario->getElement(id));
    }

    std::shared_ptr<Scenario> scenario;
    ProgressRecorder progress;
};

TYPED_TEST_SUITE(JunctionLoaderTest, Generations);

TYPED_TEST(JunctionLoaderTest, LoadsNamePositionIdAndNaturalFlow) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::junctionRow("21", "Junção Rio Salgado", "516388.6", "9301507.9"),
                       TypeParam::natFlowRow("21", "15.53"), TypeParam::natFlowRow("3", "8.23"),
                       TypeParam::natFlowRow("21", "52.65")});
    // The two flow rows of 21 become January and February in row order; the row of id 3 is dropped
    // because 3 is not loaded.
    this->loadJunctions({21});

    const std::shared_ptr<Junction> junction = this->junction(21);
    ASSERT_NE(junction, nullptr);
    EXPECT_EQ(junction->getName(), "Junção Rio Salgado");
    EXPECT_EQ(junction->id, 21u);
    // The project holds UTM coordinates, so the expected position is the same conversion and
    // compares exactly.
    const std::pair<double, double> degrees = KovaUtmDegreeConversion::utmToDegree(516388.6, 9301507.9);
    EXPECT_EQ(junction->getX(), degrees.first);
    EXPECT_EQ(junction->getY(), degrees.second);
    const std::shared_ptr<Serie> flow = junction->getSerie(SerieType::NaturalAffluentFlow);
    EXPECT_EQ(flow->getValue(Date(2000, 1, 1)), 15.53);
    EXPECT_EQ(flow->getValue(Date(2000, 2, 1)), 52.65);
    EXPECT_EQ(flow->getInterval(), monthlyDates(1, 2000, 12, 2000));
    // A single tick, although two queries ran.
    EXPECT_EQ(this->progress.calls.size(), 1u);
    EXPECT_EQ(queryLog(), (std::vector<std::string>{TypeParam::junctionQuery, TypeParam::natFlowQuery}));
}

TYPED_TEST(JunctionLoaderTest, FirstRowOfAKeyWins) {
    this->makeProject(TypeParam::generation, {TypeParam::junctionRow("21", "Primeira", "500000", "9300000"),
                                              TypeParam::junctionRow("21", "Segunda", "600000", "9400000")});
    this->loadJunctions({21});
    // With two rows for one key, name and position both come from the first row.
    EXPECT_EQ(this->junction(21)->getName(), "Primeira");
    EXPECT_EQ(this->junction(21)->getX(), KovaUtmDegreeConversion::utmToDegree(500000, 9300000).first);
}

TYPED_TEST(JunctionLoaderTest, RowOfAnotherIdChangesNothing) {
    this->makeProject(TypeParam::generation, {TypeParam::junctionRow("5", "Cinco", "500000", "9300000"),
                                              TypeParam::junctionRow("9", "Nove", "500000", "9300000")});
    this->loadJunctions({5});
    EXPECT_NE(this->junction(5), nullptr);
    // Rows of ids outside the element list create no element.
    EXPECT_EQ(this->scenario->getElement(9), nullptr);
    EXPECT_EQ(this->scenario->getElements().size(), 1u);
}

// The step counts in the bar's total but does not tick without rows.
TYPED_TEST(JunctionLoaderTest, ProjectWithoutJunctionsDoesNotTick) {
    this->makeProject(TypeParam::generation, {TypeParam::natFlowRow("21", "1.0")});
    this->loadJunctions({});
    EXPECT_TRUE(this->progress.calls.empty());
    EXPECT_TRUE(this->scenario->getElements().empty());
    // Without junction rows the flow query is never run.
    EXPECT_EQ(queryLog(), (std::vector<std::string>{TypeParam::junctionQuery}));
}

TYPED_TEST(JunctionLoaderTest, JunctionWithoutFlowRowsStillEnters) {
    this->makeProject(TypeParam::generation, {TypeParam::junctionRow("22", "Passagem", "588712.3", "9421840.25"),
                                              TypeParam::natFlowRow("21", "3.1")});
    this->loadJunctions({21, 22});
    ASSERT_NE(this->junction(22), nullptr);
    EXPECT_EQ(this->junction(22)->getName(), "Passagem");
    EXPECT_EQ(this->junction(22)->getSerie(SerieType::NaturalAffluentFlow)->getInterval(), Interval());
    // A flow row alone does not make a junction enter the scenario.
    EXPECT_EQ(this->scenario->getElement(21), nullptr);  // its row never came
}

TYPED_TEST(JunctionLoaderTest, OtherElementTypeStopsBeforeAnyQuery) {
    this->makeProject(TypeParam::generation, {TypeParam::junctionRow("21", "J", "500000", "9300000")});
    Elements elements = makeElements(ElementType::Junction, {21});
    // One reservoir among the junctions is enough: the type check runs before any query, as the
    // empty log shows.
    elements[3] = makeElements(ElementType::Reservoir, {3})[3];
    typename TypeParam::Junctions loader(elements, makeScenario(monthlyDates(1, 2000, 12, 2000)));
    KOVACoreProgressBar bar(0, 1, nullptr);
    expectError<std::invalid_argument>([&] { loader.load(bar); },
                                       "JunctionProjectManager::validElement(): invalid element type");
    EXPECT_TRUE(queryLog().empty());
}

TYPED_TEST(JunctionLoaderTest, CancelledTickThrowsAfterTheStep) {
    this->makeProject(TypeParam::generation, {TypeParam::junctionRow("21", "J", "500000", "9300000")});
    // Cancelling at the first tick throws only after that step has finished, so the junction it
    // loaded stays.
    this->progress.stopAt = 1;
    EXPECT_THROW(this->loadJunctions({21}), KOVACoreProgressBar::ProgressCancelException);
    EXPECT_NE(this->junction(21), nullptr);  // nothing is undone
}
}  // namespace
