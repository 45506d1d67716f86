/*
 * Runs full imports of a 2010 and a 2013 sample project through one typed fixture and checks the
 * queries each import sends, the progress ticks, cancellation at every tick, the link merge and a
 * second import after a failed one. Each Sample struct gives the generation's loader entry point,
 * the queries sent before the first tick and the queries of each load step in run order.
 * queriesUpTo joins these into the log expected after a given number of ticks. Every import first
 * deletes the query log, so the log holds only the latest import.
 */
#include "importer/BrenmoorProjectLoader.h"
#include "importer/BrenmoorProjectManager.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"

#include <Link.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {
namespace fs = std::filesystem;
using namespace kovatest;

// A full import of each sample project, as an SQLite copy answered by the SQLite stand-ins, whose
// log shows every query the import sends.
struct Sample2010 {
    // Picks the fixture file, here legacy/sample2010.sql, in SetUp, and the expected counts in the
    // tests.
    static constexpr int generation = 2010;
    using Scenery = Brenmoor2010::SceneryProjectManager;
    // Forwards to the 2010 loader and moves the progress callback into it; a callback returning
    // false at a tick cancels the import.
    static SceneryProjectManagerRet load(const std::string& program, const std::string& database,
                                         std::function<bool (long, long)> progress) {
        return BrenmoorProjectLoader::load2010(program, database, std::move(progress));
    }
    // The queries before the first load step: general row, state boundaries, legacy ids.
    static std::vector<std::string> preamble() {
        // These run before any tick, so queriesUpTo(0) is exactly this list and no cancel can stop
        // them.
        return {"0 select * from DefGerais", "0 select * from FrontEH", "1 select NumNo from Pontos where Tipo = 2",
                "1 select NumNo from Pontos where Tipo = 3", "1 select NumNo from Pontos where Tipo = 1",
                "1 select NumLnk from Links"};
    }
    // One entry per load step, in run order, with the queries it sends; on the sample every step ticks.
    static std::vector<std::vector<std::string>> steps() {
        // Each inner vector is one tick, so there are 18 ticks; their 25 queries plus the 6 of the
        // preamble give the 31 logged queries the full-import test expects.
        return {
            // reservoirs
            {"0 select * from Pontos where Tipo = 2", "1 select Pto, U from Vazao"},
            {"0 select * from Res"},
            {"0 select * from ResSubsist"},
            {"1 select * from ResAVN"},
            {"0 select Res, Evap from ResEvap"},
            {"1 select Res, Oprr from ResVmetaEH where EstHidr = 1"},
            {"0 select Res, Oprp from ResPriorEH where EstHidr = 1"},
            {"0 select Res, Oprp from ResPriorEH"},
            {"0 select Res, Oprr from ResVmetaEH where EstHidr = 1", "0 select Res, Oprr from ResVmetaEH where EstHidr = 2",
             "0 select Res, Oprr from ResVmetaEH where EstHidr = 3"},
            // demands
            {"1 select Dem, Demd from DemEH where EstHidr = 1"},
            {"0 select * from Pontos where Tipo = 3", "1 select Pto, U from Vazao"},
            {"0 select Dem, Demr from DemPriorEH where EstHidr = 1"},
            {"0 select Dem, Demr from DemPriorEH"},
            {"0 select Dem, Demd from DemEH where EstHidr = 1", "0 select Dem, Demd from DemEH where EstHidr = 2",
             "0 select Dem, Demd from DemEH where EstHidr = 3"},
            // junctions
            {"0 select * from Pontos where Tipo = 1", "1 select Pto, U from Vazao"},
            // links
            {"0 select Lnk, Cmax from LinksCmaxEH where EstHidr = 1"},
            {"0 select * from LinksDados"},
            {"0 select * from Links"},
        };
    }
};

// Same shape as Sample2010: 15 steps with 22 queries, which with the 5 preamble queries make 27
// logged queries.
struct Sample2013 {
    static constexpr int generation = 2013;
    using Scenery = Brenmoor2013::SceneryProjectManager;
    static SceneryProjectManagerRet load(const std::string& program, const std::string& database,
                                         std::function<bool (long, long)> progress) {
        return BrenmoorProjectLoader::load2013(program, database, std::move(progress));
    }
    // The general row comes by export, before these.
    static std::vector<std::string> preamble() {
        return {"0 select * from BrnFrontEH", "1 select NumPonto from Tk_Res_FEA", "1 select NumPonto from Tk_Dem_FEA",
                "1 select NumPonto from Tk_Pas_FEA", "1 select UID from Tk_Lnk_FEA"};
    }
    static std::vector<std::vector<std::string>> steps() {
        return {
            // reservoirs
            {"0 select NumPonto, Nome, Coord_X, Coord_Y, VolMax, VolMin, VolIni, Subsist from Tk_Res_FEA",
             "1 select NumPto, Valor from BrnVazNat "},
            {"1 select * from BrnResCAV"},
            {"0 select NumPto, Valor from BrnResEvap"},
            {"1 select NumPto, Valor from BrnResVmetaSC where EstHidr = 1"},
            {"0 select NumPto, Valor from BrnResPrior where EstHidr = 1"},
            {"0 select NumPto, Valor from BrnResPrior"},
            {"0 select NumPto, Valor from BrnResVmetaSC where EstHidr = 1",
             "0 select NumPto, Valor from BrnResVmetaSC where EstHidr = 2",
             "0 select NumPto, Valor from BrnResVmetaSC where EstHidr = 3"},
            // demands
            {"1 select NumPto, Valor from BrnDemDemSC where EstHidr = 1"},
            {"0 select NumPonto, Nome, Coord_X, Coord_Y from Tk_Dem_FEA", "1 select NumPto, Valor from BrnVazNat "},
            {"0 select NumPto, Valor from BrnDemPrior where EstHidr = 1"},
            {"0 select NumPto, Valor from BrnDemPrior"},
            {"0 select NumPto, Valor from BrnDemDemSC where EstHidr = 1",
             "0 select NumPto, Valor from BrnDemDemSC where EstHidr = 2",
             "0 select NumPto, Valor from BrnDemDemSC where EstHidr = 3"},
            // junctions
            {"0 select NumPonto, Nome, Coord_X, Coord_Y from Tk_Pas_FEA", "1 select NumPto, Valor from BrnVazNat "},
            // links
            {"0 select NumLnk, Valor from BrnLnkCmaxSC where EstHidr = 1"},
            {"0 select UID, Nome, NoIni, NoFim, Coef, Cmin from Tk_Lnk_FEA"},
        };
    }
};

// The queries of the preamble and of the first stepCount steps.
template <class S>
std::vector<std::string> queriesUpTo(std::size_t stepCount) {
    // Worked example for Sample2010 with stepCount 1: the 6 preamble queries and the 2 of the
    // first reservoir step give 8 entries.
    std::vector<std::string> queries = S::preamble();
    const auto steps = S::steps();
    // Appends each step whole and in order, so the result is a prefix of the full list.
    for (std::size_t i = 0; i < stepCount; ++i) queries.insert(queries.end(), steps[i].begin(), steps[i].end());
    return queries;
}

// Gives each test a scratch directory holding sample.db, built from the generation's SQL fixture,
// with the export program kept on the path for the whole test.
template <class S>
class SampleQueriesTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // Comes after ScratchDir::SetUp, and TearDown releases it before ScratchDir::TearDown, in
        // the reverse order.
        onPath.emplace();
        makeDatabase(database(), {readFixture("legacy/sample" + std::to_string(S::generation) + ".sql")});
    }
    void TearDown() override {
        onPath.reset();
        ScratchDir::TearDown();
    }

    // The database lives inside the scratch directory, so every test starts from a freshly built
    // copy.
    std::string database() const { return (dir() / "sample.db").string(); }

    // One import with a fresh query log.
    SceneryProjectManagerRet import(ProgressRecorder& progress) {
        // Without this, the log of an earlier import would stay ahead of this one's queries. A
        // missing file is not an error here.
        fs::remove("query-log.txt");
        return S::load(sqliteQueryProgram(), database(), progress.callback());
    }

    // Optional so that it is built in SetUp and destroyed in TearDown rather than with the fixture
    // object.
    std::optional<FakeExportOnPath> onPath;
};

using Samples = ::testing::Types<Sample2010, Sample2013>;
TYPED_TEST_SUITE(SampleQueriesTest, Samples);

TYPED_TEST(SampleQueriesTest, FullImportSendsItsQueriesInOrderAndTicksEveryStep) {
    ProgressRecorder progress;
    const SceneryProjectManagerRet result = this->import(progress);
    // Code 3 is the success code; the message is printed if it differs.
    ASSERT_EQ(result.code, 3) << result.message;
    const std::size_t stepCount = TypeParam::steps().size();
    // Ties the step tables to the loaders' step counts; a loader step added without a table entry
    // fails here first.
    EXPECT_EQ(stepCount, TypeParam::generation == 2010 ? 18u : 15u);
    EXPECT_EQ(queryLog(), queriesUpTo<TypeParam>(stepCount));
    EXPECT_EQ(queryLog().size(), TypeParam::generation == 2010 ? 31u : 27u);
    std::vector<std::pair<long, long>> ticks;
    // For 2010 this yields (1, 18), (2, 18) … (18, 18): the total stays fixed and the value counts
    // up once per step.
    for (long value = 1; value <= static_cast<long>(stepCount); ++value) ticks.emplace_back(value, stepCount);
    EXPECT_EQ(progress.calls, ticks);
}

// A cancel at tick k ends the import right after the step that made it: code 0 and no scenario,
// also at the last tick, after every loader ran (the link merge runs on code 3 only).
TYPED_TEST(SampleQueriesTest, CancelAtEveryTickStopsAfterThatStep) {
    const std::size_t stepCount = TypeParam::steps().size();
    // Covers every tick, the last one included, with a fresh recorder each time so earlier calls
    // do not add up.
    for (std::size_t k = 1; k <= stepCount; ++k) {
        ProgressRecorder progress;
        progress.stopAt = k;
        const SceneryProjectManagerRet result = this->import(progress);
        EXPECT_EQ(result.code, 0) << k;
        EXPECT_EQ(result.message, "Importação cancelada");
        EXPECT_EQ(result.scenario, nullptr) << k;
        EXPECT_EQ(progress.calls.size(), k);
        // The steps after tick k send nothing, so the log stops exactly after step k.
        EXPECT_EQ(queryLog(), queriesUpTo<TypeParam>(k)) << k;
        // No script.sh is left behind in any cancelled run.
        EXPECT_FALSE(fs::exists("script.sh")) << k;
        // The manager singleton no longer exists after a cancel, so getInstance throws.
        EXPECT_THROW(BrenmoorProjectManager::getInstance(), std::runtime_error) << k;
    }
}

// The driver leaves the opposite links as loaded; the entry point merges them on code 3 only.
TYPED_TEST(SampleQueriesTest, DriverLeavesOppositeLinksForTheEntryPointToMerge) {
    // Declared outside the block so the scenario outlives the ImportSession.
    std::shared_ptr<Scenario> scenario;
    {
        ImportSession session(this->database());
        // Passes no progress callback, so this load runs without ticks.
        const SceneryProjectManagerRet result = TypeParam::Scenery::load(nullptr);
        ASSERT_EQ(result.code, 3);
        scenario = result.scenario;
    }
    // Adds the bool as 0 or 1. An element counts only if it is a Link and its type code matches.
    const auto links = [&scenario](int type) {
        std::size_t count = 0;
        for (const auto& element : scenario->getElements())
            count += std::dynamic_pointer_cast<Link>(element) && static_cast<int>(element->elementType.getCode()) == type;
        return count;
    };
    // Worked numbers: 19 elements, 10 of them links of type 11. The merge turns two of those into
    // one type-10 link, so the total is 18 with 8 and 1.
    EXPECT_EQ(scenario->getElements().size(), 19u);
    EXPECT_EQ(links(11), 10u);
    BrenmoorProjectLoader::transformBirectionalLinks(scenario);
    EXPECT_EQ(scenario->getElements().size(), 18u);
    EXPECT_EQ(links(11), 8u);
    EXPECT_EQ(links(10), 1u);
}

// The singleton and the work files live for one import, so a second import in the same process
// starts clean, also after one that ended with an exception.
TYPED_TEST(SampleQueriesTest, ImportsAgainAfterAnImportThatThrew) {
    // The import fails first because no program exists at that path.
    EXPECT_THROW(TypeParam::load((this->dir() / "no-such-program").string(), this->database(), nullptr), std::runtime_error);
    ProgressRecorder first, second;
    const SceneryProjectManagerRet one = this->import(first);
    const SceneryProjectManagerRet two = this->import(second);
    ASSERT_EQ(one.code, 3);
    ASSERT_EQ(two.code, 3);
    // Each import builds its own scenario object with its own name.
    EXPECT_NE(one.scenario, two.scenario);
    EXPECT_NE(one.scenario->getName(), two.scenario->getName());
    EXPECT_EQ(first.calls, second.calls);
    // 18 rather than 19 because the entry point merged the opposite links after code 3.
    EXPECT_EQ(one.scenario->getElements().size(), 18u);
    EXPECT_EQ(two.scenario->getElements().size(), 18u);
    // Holds only the second import's queries, since import deletes the log before loading.
    EXPECT_EQ(queryLog(), queriesUpTo<TypeParam>(TypeParam::steps().size()));
}
}  // namespace
