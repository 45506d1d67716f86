#include "importer/BrenmoorProjectLoader.h"
#include "importer/BrenmoorProjectManager.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"

#include <HydrologicalStateConfiguration.h>
#include <Junction.h>
#include <KovaUtmDegreeConversion.h>
#include <PriorityScenario.h>
#include <Reservoir.h>
#include <Serie.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {
namespace fs = std::filesystem;
using namespace kovatest;

std::shared_ptr<HydrologicalStateConfiguration> states(const std::shared_ptr<Scenario>& scenario) {
    return std::dynamic_pointer_cast<PriorityScenario>(scenario)->getHydrologicalStateConfiguration();
}

double naturalFlow(const std::shared_ptr<Scenario>& scenario, unsigned int id, const Date& date) {
    return scenario->getElement(id)->getSerie(SerieType::NaturalAffluentFlow)->getValue(date);
}

void expectPosition(const std::shared_ptr<Scenario>& scenario, unsigned int id, double easting, double northing) {
    const auto node = std::dynamic_pointer_cast<Node>(scenario->getElement(id));
    ASSERT_NE(node, nullptr) << id;
    const std::pair<double, double> degrees = KovaUtmDegreeConversion::utmToDegree(easting, northing);
    EXPECT_EQ(node->getX(), degrees.first) << id;
    EXPECT_EQ(node->getY(), degrees.second) << id;
}

void expectNoWorkFiles() {
    EXPECT_FALSE(fs::exists("script.sh"));
    EXPECT_FALSE(fs::exists("query-result.txt"));
    EXPECT_THROW(BrenmoorProjectManager::getInstance(), std::runtime_error);
}

// The real sample projects through tools/mdb-query and the real mdb-export; the expected
// values are the ones tests/fixtures/legacy/README.md states.
class SampleImportTest : public ScratchDir {
protected:
    ProgressRecorder progress;
};

TEST_F(SampleImportTest, Sample2013) {
    const SceneryProjectManagerRet result = BrenmoorProjectLoader::load2013(
        mdbQueryProgram(), fixturePath("legacy/sample2013.mdb"), progress.callback());
    ASSERT_EQ(result.code, 3) << result.message;
    EXPECT_EQ(result.message, "Importação realizada com sucesso");
    const std::shared_ptr<Scenario>& scenario = result.scenario;
    EXPECT_EQ(scenario->getInterval(), monthlyDates(1, 2000, 12, 2004));
    EXPECT_EQ(static_cast<int>(states(scenario)->getCurrentHydrologicalStateType().getCode()), 1);
    EXPECT_EQ(states(scenario)->getCurrentHydrologicalStateType().getName(), "Padrão");
    EXPECT_EQ(states(scenario)->getXValues(), (std::vector<double>{0.3, 0.6, 1.0}));
    EXPECT_EQ(states(scenario)->getNumOfStates(), 3u);

    const auto salgado = std::dynamic_pointer_cast<Junction>(scenario->getElement(21));
    const auto peixeGordo = std::dynamic_pointer_cast<Junction>(scenario->getElement(22));
    ASSERT_TRUE(salgado && peixeGordo);
    EXPECT_EQ(salgado->getName(), "Junção Rio Salgado");
    EXPECT_EQ(peixeGordo->getName(), "Passagem Peixe Gordo");
    expectPosition(scenario, 21, 516388.6, 9301507.9);
    expectPosition(scenario, 22, 588712.3, 9421840.25);
    EXPECT_EQ(naturalFlow(scenario, 21, Date(2000, 3, 1)), 137.97);
    EXPECT_EQ(naturalFlow(scenario, 21, Date(2000, 1, 1)), 15.53);

    EXPECT_FALSE(progress.calls.empty());
    // Every step of the bar's total ticked.
    EXPECT_EQ(progress.calls.back(), std::make_pair(progress.calls.back().second, progress.calls.back().second));
    expectNoWorkFiles();
}

TEST_F(SampleImportTest, Sample2010) {
    const SceneryProjectManagerRet result = BrenmoorProjectLoader::load2010(
        mdbQueryProgram(), fixturePath("legacy/sample2010.mdb"), progress.callback());
    ASSERT_EQ(result.code, 3) << result.message;
    const std::shared_ptr<Scenario>& scenario = result.scenario;
    EXPECT_EQ(scenario->getInterval(), monthlyDates(3, 1991, 2, 1995));
    EXPECT_EQ(states(scenario)->getCurrentHydrologicalStateType().getName(), "Padrão");
    EXPECT_EQ(states(scenario)->getXValues(), (std::vector<double>{0.25, 0.55, 1.0}));

    EXPECT_EQ(scenario->getElement(4)->getName(), "Junção Rio Quixeramobim");
    EXPECT_EQ(scenario->getElement(8)->getName(), "Passagem Rio Banabuiú");
    EXPECT_NE(std::dynamic_pointer_cast<Junction>(scenario->getElement(4)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Junction>(scenario->getElement(8)), nullptr);
    EXPECT_EQ(naturalFlow(scenario, 4, Date(1994, 3, 1)), 8.9);
    EXPECT_EQ(scenario->getElement(9), nullptr);  // a gauging point: no kind imports it

    // Reservoirs come through the same node step as junctions in this generation.
    EXPECT_EQ(scenario->getElement(1)->getName(), "Açude Fogareiro");
    expectPosition(scenario, 1, 455630, 9417480);
    const auto fogareiro = std::dynamic_pointer_cast<Node>(scenario->getElement(1));
    EXPECT_NEAR(fogareiro->getX(), -39.4004, 1e-4);
    EXPECT_NEAR(fogareiro->getY(), -5.2700, 1e-4);
    EXPECT_EQ(naturalFlow(scenario, 1, Date(1991, 3, 1)), 25.83);
    EXPECT_EQ(naturalFlow(scenario, 1, Date(1991, 4, 1)), 31.68);
    EXPECT_EQ(naturalFlow(scenario, 1, Date(1995, 2, 1)), 16.64);
    EXPECT_EQ(naturalFlow(scenario, 5, Date(1991, 3, 1)), 35.01);

    // Every step of the bar's total ticked.
    EXPECT_EQ(progress.calls.back(), std::make_pair(progress.calls.back().second, progress.calls.back().second));
    expectNoWorkFiles();
}

// A wrong program path used to leave the general table's export in the result file, read again
// by every query as if the program had answered it.
TEST_F(SampleImportTest, WrongQueryProgramIsAnErrorNotAnAnswer) {
    try {
        BrenmoorProjectLoader::load2013((dir() / "no-such-program").string(), fixturePath("legacy/sample2013.mdb"),
                                        progress.callback());
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "BrenmoorProjectManager::query: cannot run the query program");
    }
    expectNoWorkFiles();
}

class LoaderEntryTest : public LegacyProjectTest {
protected:
    SceneryProjectManagerRet load2010() {
        BrenmoorProjectManager::cleanInstance();  // the entry point makes its own
        return BrenmoorProjectLoader::load2010(sqliteQueryProgram(), database(), nullptr);
    }
};

TEST_F(LoaderEntryTest, OutcomesWithoutScenarioLeaveNoWorkFiles) {
    makeProject(2010, {});
    EXPECT_EQ(load2010().code, 2);
    expectNoWorkFiles();
    fs::remove(database());
    makeProject(2010, {Gen2010::generalRow(1, false, 1, 2000, 1)});
    EXPECT_EQ(load2010().code, 1);
    expectNoWorkFiles();
}

TEST_F(LoaderEntryTest, ExceptionLeavesNoWorkFilesAndNoInstance) {
    makeProject(2010, {"INSERT INTO DefGerais VALUES (0, 1, 'P', 1, 2000, 13, 'd', NULL);"});
    EXPECT_THROW(load2010(), std::out_of_range);
    expectNoWorkFiles();
}

TEST_F(LoaderEntryTest, NextImportReadsItsOwnDatabase) {
    makeProject(2010, {"INSERT INTO DefGerais VALUES (0, 1, 'P', 1, 2000, 13, 'd', NULL);"});
    EXPECT_THROW(load2010(), std::out_of_range);
    makeDatabase("second.db", {readFixture("importer/schema2010.sql"), Gen2010::generalRow(0, false, 1, 2000, 1),
                               Gen2010::junctionRow("4", "Junção", "500000", "9300000")});
    const SceneryProjectManagerRet result =
        BrenmoorProjectLoader::load2010(sqliteQueryProgram(), (dir() / "second.db").string(), nullptr);
    ASSERT_EQ(result.code, 3);
    EXPECT_EQ(result.scenario->getElement(4)->getName(), "Junção");
}

TEST_F(LoaderEntryTest, CancelledImportGivesCode0AndNoScenario) {
    makeProject(2010, {Gen2010::generalRow(0, false, 1, 2000, 1), Gen2010::junctionRow("4", "J", "500000", "9300000")});
    BrenmoorProjectManager::cleanInstance();
    const SceneryProjectManagerRet result =
        BrenmoorProjectLoader::load2010(sqliteQueryProgram(), database(), [](long, long) { return false; });
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.message, "Importação cancelada");
    EXPECT_EQ(result.scenario, nullptr);
    expectNoWorkFiles();
}
}  // namespace
