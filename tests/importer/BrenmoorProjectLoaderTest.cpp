#include "importer/BrenmoorProjectLoader.h"
#include "importer/BrenmoorProjectManager.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {
namespace fs = std::filesystem;
using namespace kovatest;

void expectNoWorkFiles() {
    EXPECT_FALSE(fs::exists("script.sh"));
    EXPECT_FALSE(fs::exists("query-result.txt"));
    EXPECT_THROW(BrenmoorProjectManager::getInstance(), std::runtime_error);
}

// The sample projects' facts are in SampleFactsTest.
class SampleImportTest : public ScratchDir {
protected:
    ProgressRecorder progress;
};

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
