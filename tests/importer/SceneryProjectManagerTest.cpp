/*
 * Tests how the scenery manager of each legacy generation reads a project's general settings and
 * turns them into a result code, a message and a scenario. Each typed test builds a small project
 * through the generation's row helpers, loads it with a progress recorder and compares the code,
 * the scenario's name, interval and hydrological states, and the sent queries. Table cases cover
 * flag values, interval lengths and malformed general rows. Tests that loop over cases delete the
 * database, and sometimes the query log, and call cleanInstance before the next case, so each case
 * starts with no manager singleton.
 */
#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/support/ExpectError.h"

#include <HydrologicalStateConfiguration.h>
#include <PriorityScenario.h>
#include <ScenarioManager.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {
using namespace kovatest;

// Takes a by value and appends b, so calls can be nested without changing their inputs.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

template <class G>
class SceneryTest : public LegacyProjectTest {
protected:
    // Runs the generation's scenery loader alone, with the recorder's callback.
    SceneryProjectManagerRet load() { return G::Scenery::load(progress.callback()); }

    // Goes through PriorityScenario, the type that carries the hydrological state configuration.
    std::shared_ptr<HydrologicalStateConfiguration> states(const std::shared_ptr<Scenario>& scenario) const {
        return std::dynamic_pointer_cast<PriorityScenario>(scenario)->getHydrologicalStateConfiguration();
    }

    void SetUp() override {
        LegacyProjectTest::SetUp();
        onPath.emplace();  // the 2013 driver exports its general table
    }
    void TearDown() override {
        onPath.reset();
        LegacyProjectTest::TearDown();
    }

    // Optional so it is set up after LegacyProjectTest::SetUp and torn down before
    // LegacyProjectTest::TearDown.
    std::optional<FakeExportOnPath> onPath;
    ProgressRecorder progress;
};

TYPED_TEST_SUITE(SceneryTest, Generations);

// An empty general table gives code 2, and the unchanged instance counter shows that no scenario
// was created.
TYPED_TEST(SceneryTest, EmptyGeneralTableIsAnInvalidProject) {
    this->makeProject(TypeParam::generation, {});
    const unsigned int counter = ScenarioManager::instance;
    const SceneryProjectManagerRet result = this->load();
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.message, "Projeto inválido");
    EXPECT_EQ(result.scenario, nullptr);
    EXPECT_EQ(ScenarioManager::instance, counter);
}

// Refused with code 1, yet the counter rose by one: a scenario was counted before the refusal. The
// log holds only the general queries, so the junction row was never read.
TYPED_TEST(SceneryTest, TacticalProjectIsRefusedBeforeAnyElement) {
    this->makeProject(TypeParam::generation, {TypeParam::generalRow(1, true, 5, 2000, 1),
                                              TypeParam::junctionRow("21", "J", "500000", "9300000")});
    const unsigned int counter = ScenarioManager::instance;
    const SceneryProjectManagerRet result = this->load();
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.message, "Não é possível importar projeto de planejamento tático");
    EXPECT_EQ(result.scenario, nullptr);
    EXPECT_EQ(ScenarioManager::instance, counter + 1);
    EXPECT_EQ(queryLog(), TypeParam::generalQueries(false));
}

TYPED_TEST(SceneryTest, SendsItsQueriesInOrderAndSucceeds) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::generalRow(0, true, 1, 2000, 1), TypeParam::boundaryRow(2, "0.6"),
                       TypeParam::boundaryRow(1, "0.3"), TypeParam::junctionRow("21", "Junção", "500000", "9300000"),
                       TypeParam::natFlowRow("21", "4.5")});
    const unsigned int counter = ScenarioManager::instance;
    const SceneryProjectManagerRet result = this->load();
    ASSERT_EQ(result.code, 3);
    EXPECT_EQ(result.message, "Importação realizada com sucesso");
    // The name takes the counter value from before the load, e.g. Scenario7 if the counter was 7.
    EXPECT_EQ(result.scenario->getName(), "Scenario" + std::to_string(counter));
    EXPECT_EQ(result.scenario->getExecutionMethod()->executionType.getCode(), ExecutionType::Continuous);
    // One year from January 2000 gives the months 1/2000 through 12/2000.
    EXPECT_EQ(result.scenario->getInterval(), monthlyDates(1, 2000, 12, 2000));
    // The boundary rows are inserted as 2 then 1 and come back as {0.3, 0.6}.
    EXPECT_EQ(this->states(result.scenario)->getXValues(), (std::vector<double>{0.3, 0.6}));
    EXPECT_EQ(result.scenario->getElement(21)->getName(), "Junção");
    // Expected order: general, id, reservoir, reservoir steps, demand, junction and link queries.
    std::vector<std::string> expected = joined(TypeParam::generalQueries(true), TypeParam::idQueries());
    expected.push_back(TypeParam::reservoirQuery);
    if (TypeParam::generation == 2013) expected.push_back(TypeParam::natFlowQuery);  // also without reservoir rows
    expected = joined(expected, TypeParam::reservoirStepQueries(true, 2));
    expected = joined(expected, TypeParam::demandQueries(false, true, 2));
    expected = joined(expected, {TypeParam::junctionQuery, TypeParam::natFlowQuery});
    expected = joined(expected, TypeParam::linkQueries());
    EXPECT_EQ(queryLog(), expected);
    if (TypeParam::generation == 2013) {
        // Only the 2013 driver exports its general table; the command names the database and the
        // date formats.
        EXPECT_EQ(exportLog(), std::vector<std::string>{this->database() + " -d ; -H -T %d/%m/%Y -D %d/%m/%Y Tk_Gerais"});
    }
}

TYPED_TEST(SceneryTest, StatesLoadOnlyWhenTheFlagSaysSo) {
    // Loads once with the states flag on and once with it off. Both projects hold one boundary
    // row, so only the flag decides the state count.
    for (const bool statesOn : {true, false}) {
        this->makeProject(TypeParam::generation,
                          {TypeParam::generalRow(0, statesOn, 1, 2000, 1), TypeParam::boundaryRow(1, "0.25")});
        const SceneryProjectManagerRet result = this->load();
        ASSERT_EQ(result.code, 3);
        const auto configuration = this->states(result.scenario);
        const Enum<HydrologicalStateType> type = configuration->getCurrentHydrologicalStateType();
        // On: code 1, name "Padrão", one state. Off: code 0, name "Sem", no states.
        EXPECT_EQ(static_cast<int>(type.getCode()), statesOn ? 1 : 0);
        EXPECT_EQ(type.getName(), statesOn ? "Padrão" : "Sem");
        EXPECT_EQ(configuration->getNumOfStates(), statesOn ? 1u : 0u);
        // Removing the database, the log and the singleton lets the next makeProject start clean.
        std::filesystem::remove(this->database());
        std::filesystem::remove("query-log.txt");
        BrenmoorProjectManager::cleanInstance();
    }
}

struct FlagCase {
    std::string name;
    std::string tactical, statesFlag;
    int code;
    // In statesFlag, each case lists whether states are expected to be on for 2010 and for 2013.
    bool statesOn2010, statesOn2013;  // each generation reads the states flag in its own sense
};

// Legacy applications store True as -1; it used to stop the import with "stoul", in 2010 already
// in the key of the general row, which is the tactical flag.
TYPED_TEST(SceneryTest, FlagsAreTestedAgainstZeroOnly) {
    // Worked cases: -1 as tactical gives code 1. A states flag of -1 or 2 turns states off in 2010
    // and on in 2013, and 0 does the opposite, so only zero versus nonzero matters.
    for (const FlagCase& c : std::vector<FlagCase>{{"tacticalTrue", "-1", "0", 1, false, false},
                                                   {"statesFlagTrue", "0", "-1", 3, false, true},
                                                   {"statesFlagZero", "0", "0", 3, true, false},
                                                   {"statesFlagTwo", "0", "2", 3, false, true}}) {
        SCOPED_TRACE(c.name);
        this->makeProject(TypeParam::generation, {TypeParam::flagsRow(c.tactical, c.statesFlag), TypeParam::boundaryRow(1, "0.5")});
        const SceneryProjectManagerRet result = this->load();
        EXPECT_EQ(result.code, c.code);
        // Only a successful load has a scenario to check; the tactical case returns none.
        if (result.code == 3) {
            const bool statesOn = TypeParam::generation == 2010 ? c.statesOn2010 : c.statesOn2013;
            EXPECT_EQ(this->states(result.scenario)->getNumOfStates(), statesOn ? 1u : 0u);
        }
        std::filesystem::remove(this->database());
        BrenmoorProjectManager::cleanInstance();
    }
}

struct IntervalCase {
    std::string name;
    int years, startYear, startMonth;
    Interval interval;
};

// A separate suite name that reuses the SceneryTest fixture.
template <class G>
class IntervalTest : public SceneryTest<G> {};
TYPED_TEST_SUITE(IntervalTest, Generations);

TYPED_TEST(IntervalTest, RunsFromTheStartMonthForTheGivenYears) {
    // The end is the month before the start month, in startYear + years. For 3/1990 with 30 years
    // that is 2/2020, and with 0 years it is 2/1990. From January 2000 with 1 year, the end wraps
    // back to 12/2000.
    for (const IntervalCase& c : std::vector<IntervalCase>{
             {"thirtyYears", 30, 1990, 3, monthlyDates(3, 1990, 2, 2020)},
             {"zeroYears", 0, 1990, 3, monthlyDates(3, 1990, 2, 1990)},
             {"fromJanuary", 1, 2000, 1, monthlyDates(1, 2000, 12, 2000)}}) {
        this->makeProject(TypeParam::generation, {TypeParam::generalRow(0, false, c.years, c.startYear, c.startMonth)});
        const SceneryProjectManagerRet result = this->load();
        ASSERT_EQ(result.code, 3) << c.name;
        EXPECT_EQ(result.scenario->getInterval(), c.interval) << c.name;
        // Every interval is monthly, formatted as month/year.
        EXPECT_EQ(result.scenario->getInterval().getPeriodicity().getFormat(), "%m/%Y");
        std::filesystem::remove(this->database());
        BrenmoorProjectManager::cleanInstance();
    }
}

// Cancelling at the first tick ends the import: the later steps send no query.
TYPED_TEST(SceneryTest, CancelAtTheFirstTickGivesCode0) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::generalRow(0, false, 1, 2000, 1), TypeParam::junctionRow("21", "J", "500000", "9300000"),
                       TypeParam::reservoirRow("1", "R", "500000", "9300000"), TypeParam::demandRow("3", "D", "500000", "9300000")});
    // The recorder's callback refuses the first tick, so the import stops after the first step.
    this->progress.stopAt = 1;
    const SceneryProjectManagerRet result = this->load();
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.message, "Importação cancelada");
    EXPECT_EQ(result.scenario, nullptr);
    EXPECT_EQ(this->progress.calls.size(), 1u);
    // The first tick is the reservoir loader's general step.
    const std::vector<std::string> firstStep = {TypeParam::reservoirQuery, TypeParam::natFlowQuery};
    // The log is the general and id queries plus the first step's two queries and nothing more.
    EXPECT_EQ(queryLog(), joined(joined(TypeParam::generalQueries(false), TypeParam::idQueries()), firstStep));
}

TYPED_TEST(SceneryTest, BarCountsEveryStepOfEveryLoader) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::generalRow(0, false, 1, 2000, 1), TypeParam::junctionRow("21", "J", "500000", "9300000"),
                       TypeParam::reservoirRow("1", "R", "500000", "9300000"), TypeParam::demandRow("3", "D", "500000", "9300000")});
    ASSERT_EQ(this->load().code, 3);
    // Steps of the reservoir, demand, junction and link loaders, and the ticks of this project:
    // the 2010 volume and system-flag steps and the link steps find no rows and do not tick.
    const long total = TypeParam::generation == 2010 ? 9 + 5 + 1 + 3 : 7 + 5 + 1 + 2;
    // Both generations tick 13 times here, so the last call reports 13 of 18 or 13 of 15.
    const long ticks = TypeParam::generation == 2010 ? 7 + 5 + 1 + 0 : 7 + 5 + 1 + 0;
    std::vector<std::pair<long, long>> expected;
    // Every tick carries the same total; only the value counts up.
    for (long value = 1; value <= ticks; ++value) expected.emplace_back(value, total);
    EXPECT_EQ(this->progress.calls, expected);
}

TYPED_TEST(SceneryTest, BoundaryThatIsNoNumberThrowsStod) {
    // The boundary column holds the text 'x', which stod cannot read.
    this->makeProject(TypeParam::generation, {TypeParam::generalRow(0, true, 1, 2000, 1), TypeParam::boundaryRow(1, "'x'")});
    expectError<std::invalid_argument>([this] { this->load(); }, "stod");
}

// isRange picks the expected exception type, out_of_range or invalid_argument; what is the text
// given to expectError.
struct BadGeneralCase {
    std::string name;
    std::string row;  // values of DefGerais
    std::string what;
    bool isRange;
};

class Scenery2010Test : public SceneryTest<Gen2010> {};
class Scenery2013Test : public SceneryTest<Gen2013> {};

class BadGeneralRow2010 : public Scenery2010Test, public ::testing::WithParamInterface<BadGeneralCase> {};

// A month beyond 8 bits used to wrap (257 read as January); a bad length or flag is an error too.
TEST_P(BadGeneralRow2010, Throws) {
    const BadGeneralCase& c = GetParam();
    // The row values come first in the order tactical flag, states flag, name, years, start year,
    // start month, followed by two more values that complete the row.
    makeProject(2010, {"INSERT INTO DefGerais VALUES (" + c.row + ", 'd', '2010-05-20 11:00:00');"});
    const unsigned int counter = ScenarioManager::instance;
    if (c.isRange) expectError<std::out_of_range>([this] { load(); }, c.what);
    else expectError<std::invalid_argument>([this] { load(); }, c.what);
    // The counter is unchanged, so the throw comes before any scenario is made.
    EXPECT_EQ(ScenarioManager::instance, counter);
}

// Months 0, 13 and 257 all fail the range check; 257 is 256 + 1. The year 'x' makes stoul throw
// invalid_argument. The length 4294967296 is 2^32, one past the 32-bit range, so stoul throws
// out_of_range.
INSTANTIATE_TEST_SUITE_P(Cases, BadGeneralRow2010,
    ::testing::ValuesIn(std::vector<BadGeneralCase>{
        {"monthZero", "0, 1, 'P', 1, 2000, 0", "SceneryProjectManager::loadInterval: invalid month", true},
        {"monthThirteen", "0, 1, 'P', 1, 2000, 13", "SceneryProjectManager::loadInterval: invalid month", true},
        {"monthWrappingToJanuary", "0, 1, 'P', 1, 2000, 257", "SceneryProjectManager::loadInterval: invalid month", true},
        {"yearNoNumber", "0, 1, 'P', 1, 'x', 3", "stoul", false},
        {"lengthBeyondThirtyTwoBits", "0, 1, 'P', 4294967296, 2000, 3", "stoul", true},
    }),
    [](const auto& info) { return info.param.name; });

// Narrowed to 32 bits, the flag used to read as 0.
TEST_F(Scenery2010Test, TacticalFlagBeyondThirtyTwoBitsIsNoZero) {
    // 4294967296 is 2^32, whose low 32 bits are all zero, yet the tactical flag still counts as
    // set and gives code 1.
    makeProject(2010, {"INSERT INTO DefGerais VALUES (4294967296, 1, 'P', 1, 2000, 3, 'd', '2010-05-20 11:00:00');"});
    EXPECT_EQ(load().code, 1);
}

TEST_F(Scenery2013Test, ShortGeneralRowNamesTheOperationInBothGenerations) {
    // The 2010 table ends at AnoIni with no month column; the 2013 table has nine columns where
    // the rows used elsewhere carry eleven values.
    makeDatabase("short2010.db", {"CREATE TABLE DefGerais (Tatico INTEGER, SemEstHidr INTEGER, Nome TEXT, NumAnos INTEGER, AnoIni INTEGER);",
                                  "INSERT INTO DefGerais VALUES (0, 1, 'P', 1, 2000);"});
    makeDatabase("short2013.db", {"CREATE TABLE Tk_Gerais (Codigo INTEGER, Nome TEXT, Descricao TEXT, Versao INTEGER, "
                                  "Responsavel TEXT, DataInicio DATE, NumAnos INTEGER, Discretizacao TEXT, Tatico INTEGER);",
                                  "INSERT INTO Tk_Gerais VALUES (1, 'P', 'd', 3, 'R', '2000-01-01', 1, 'Mensal', 0);"});
    {
        // Each session sits in its own scope, so the 2010 session closes before the 2013 one
        // opens.
        ImportSession session((dir() / "short2010.db").string());
        expectError<std::out_of_range>([] { Brenmoor2010::SceneryProjectManager::load(nullptr); },
                                       "SceneryProjectManager::load: row too short");
    }
    ImportSession session((dir() / "short2013.db").string());
    expectError<std::out_of_range>([] { Brenmoor2013::SceneryProjectManager::load(nullptr); },
                                   "SceneryProjectManager::load: row too short");
}

// mdb-export formats date-only columns with -D, so without it a start stored without a time
// of day came out in the locale's month-first form.
TEST_F(Scenery2013Test, StartStoredWithoutTimeIsReadDayFirst) {
    // A date-only start of 1990-03-15 with 30 years must give 3/1990 through 2/2020, so 03 is read
    // as the month.
    makeProject(2013, {"INSERT INTO Tk_Gerais VALUES (1, 'P', 'd', 3, 'R', '1990-03-15', 30, 'Mensal', 0, 0, NULL);"});
    const SceneryProjectManagerRet result = load();
    ASSERT_EQ(result.code, 3);
    EXPECT_EQ(result.scenario->getInterval(), monthlyDates(3, 1990, 2, 2020));
}

TEST_F(Scenery2013Test, StartThatIsNoDateThrows) {
    // A start that cannot be parsed as a date ends the load with invalid_argument.
    makeProject(2013, {"INSERT INTO Tk_Gerais VALUES (1, 'P', 'd', 3, 'R', 'soon', 30, 'Mensal', 0, 0, NULL);"});
    EXPECT_THROW(load(), std::invalid_argument);
}
}  // namespace
