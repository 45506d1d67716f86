/*
 * Runs each generation's reservoir loader over a small legacy project built from SQL rows. It
 * checks what reaches the reservoirs, their priority settings and per-state series, the progress
 * ticks and the logged queries. Reservoirs2010 and Reservoirs2013 write the same logical rows into
 * their own generation's tables, so one typed test body serves both. ReservoirLoaderTest holds the
 * scenario, elements, loader and progress recorder a test shares. A test writes rows with
 * makeProject, sets states with useStates, runs load and then reads the results back; the states
 * must be set before load, because a reservoir gets its per-state pairs when it enters the
 * scenario.
 */
#include "importer/gen2010/ReservoirProjectManager.h"
#include "importer/gen2013/ReservoirProjectManager.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/support/ExpectError.h"

#include <ExecutionContinuous.h>
#include <HydrologicalStateConfiguration.h>
#include <KOVACoreProgressBar.h>
#include <KovaUtmDegreeConversion.h>
#include <PriorityReservoirSettings.h>
#include <PriorityScenario.h>
#include <Reservoir.h>
#include <Serie.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {
using namespace kovatest;

// Formats with 17 significant digits, which is enough for the text to read back as the same
// double; for example 62.5 / 1000 prints as 0.0625, so the loader can return exactly 62.5.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The reservoir tables of each generation as row writers, so one test body reads the same for both.
struct Reservoirs2010 : Gen2010 {
    using Loader = Brenmoor2010::ReservoirProjectManager;
    // Number of ticks a full load of this generation makes; expectTicks turns it into the pairs
    // (1, 9) through (9, 9).
    static constexpr long steps = 9;
    // True when rows map to calendar months and repeat every year; false when rows are used in
    // order along the interval. The first test shows the difference: January 2001 repeats 0.1 only
    // when this is true.
    static constexpr bool isMonthIndexed = true;

    // Pontos, then volumes (Res: max, min, initial) and system flag (ResSubsist).
    static std::vector<std::string> generalRows(const std::string& id, const std::string& name, const std::string& x,
                                                const std::string& y, const std::string& maximum,
                                                const std::string& minimum, const std::string& initial,
                                                const std::string& flag) {
        return {"INSERT INTO Pontos VALUES (" + id + ", '" + name + "', 2, " + x + ", " + y + ", 'M');",
                "INSERT INTO Res VALUES (" + id + ", " + maximum + ", " + minimum + ", " + initial + ");",
                "INSERT INTO ResSubsist VALUES (" + id + ", " + flag + ");"};
    }
    // ResAVN keeps area, volume, elevation.
    static std::string curveRow(const std::string& id, const std::string& elevation, const std::string& area,
                                const std::string& volume) {
        // The columns are written as area, volume, elevation, while the parameters come as
        // elevation, area, volume. The loader has to reorder them, because the cav it builds is
        // expected as {elevation, area, volume}, for example {180, 45.3, 180.5}.
        return "INSERT INTO ResAVN VALUES (" + id + ", " + area + ", " + volume + ", " + elevation + ");";
    }
    // The table holds metres.
    static std::string evaporationRow(const std::string& id, double millimetres) {
        // Millimetres become metres on the way in, so the loader must multiply back; -2 mm is
        // stored as -0.002 and must come out as 2.0 of precipitation.
        return "INSERT INTO ResEvap VALUES (" + id + ", 0, " + number(millimetres / 1000.0) + ");";
    }
    static std::string targetRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO ResVmetaEH VALUES (" + id + ", " + std::to_string(state) + ", 0, " + value + ");";
    }
    static std::string priorityRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO ResPriorEH VALUES (" + id + ", " + std::to_string(state) + ", " + value + ");";
    }
};

struct Reservoirs2013 : Gen2013 {
    using Loader = Brenmoor2013::ReservoirProjectManager;
    static constexpr long steps = 7;
    static constexpr bool isMonthIndexed = false;

    static std::vector<std::string> generalRows(const std::string& id, const std::string& name, const std::string& x,
                                                const std::string& y, const std::string& maximum,
                                                const std::string& minimum, const std::string& initial,
                                                const std::string& flag) {
        return {"INSERT INTO Tk_Res_FEA VALUES (" + id + ", '" + name + "', " + x + ", " + y + ", " + maximum + ", " +
                minimum + ", " + initial + ", " + flag + ", 'M', 'R');"};
    }
    static std::string curveRow(const std::string& id, const std::string& elevation, const std::string& area,
                                const std::string& volume) {
        return "INSERT INTO BrnResCAV VALUES (" + id + ", " + elevation + ", " + area + ", " + volume + ");";
    }
    static std::string evaporationRow(const std::string& id, double millimetres) {
        // The 2013 table takes millimetres directly, with no division.
        return "INSERT INTO BrnResEvap VALUES (" + id + ", 0, " + number(millimetres) + ");";
    }
    static std::string targetRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO BrnResVmetaSC VALUES (" + id + ", " + std::to_string(state) + ", '2000-01-01', " + value + ");";
    }
    static std::string priorityRow(const std::string& id, int state, const std::string& value) {
        return "INSERT INTO BrnResPrior VALUES (" + id + ", " + std::to_string(state) + ", " + value + ");";
    }
};

// Joins two row lists: a is taken by value, b is appended to it, and the result is returned.
// Chains such as generalRows(...) + generalRows(...) therefore build one list without changing
// either operand.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Monthly interval from January 2000 to December 2001, 24 dates; the scenario and every full
// series are checked against it.
const Interval twoYears = monthlyDates(1, 2000, 12, 2001);

template <class G>
class ReservoirLoaderTest : public LegacyProjectTest {
protected:
    // Hydrological states of the scenario, before any reservoir enters it: boundaries, and whether
    // the mode is the default one (code 1) or stays (0, "Sem").
    void useStates(const std::vector<double>& boundaries, bool isDefaultMode = true) {
        // The configuration belongs to the scenario and is changed in place, so the loader sees
        // these states.
        const auto configuration = states();
        // With isDefaultMode false the state type is left as the scenario made it.
        if (isDefaultMode) configuration->setCurrentHydrologicalStateType(DefaultHydrologicalType());
        configuration->setXValues(boundaries);
    }

    std::shared_ptr<HydrologicalStateConfiguration> states() const {
        // dynamic_pointer_cast gives null for a plain Scenario; the tests that swap one in never
        // call this.
        return std::dynamic_pointer_cast<PriorityScenario>(scenario)->getHydrologicalStateConfiguration();
    }

    // Runs a reservoir loader over elements (made for ids when empty), ticking progress.
    void load(const std::vector<unsigned int>& ids = {}) {
        // A non-empty list replaces elements; an empty one keeps elements a test made itself, so
        // it can edit their info or series before loading.
        if (!ids.empty()) elements = makeElements(ElementType::Reservoir, ids);
        // A fresh loader is made on each call, and the member keeps the last one, so a later step
        // can be run again on it directly.
        loader = std::make_shared<typename G::Loader>(elements, scenario);
        // The bar's total comes from the loader's own step count, and each tick is recorded as a
        // (count, total) pair.
        KOVACoreProgressBar bar(0, loader->numOfLambdas(), progress.callback());
        loader->load(bar);
    }

    std::shared_ptr<Reservoir> reservoir(unsigned int id) const {
        return std::dynamic_pointer_cast<Reservoir>(elements.at(id));
    }
    std::shared_ptr<Serie> serie(unsigned int id, SerieType type) const { return reservoir(id)->getSerie(type); }
    std::shared_ptr<PriorityReservoirSettings> settings(unsigned int id) const {
        return std::dynamic_pointer_cast<PriorityReservoirSettings>(scenario->settingsManager->getSettings(id));
    }
    std::shared_ptr<Serie> stateSerie(unsigned int id, unsigned int state) const {
        // States are numbered from 1 and the pairs from 0, so state 2 is index 1; at() throws when
        // the reservoir has fewer pairs than that state.
        return settings(id)->getPrioritySeries().at(state - 1).second;
    }
    std::vector<unsigned int> statePriorities(unsigned int id) const {
        std::vector<unsigned int> priorities;
        // The first of each pair is the per-state priority; the second is that state's series.
        for (const auto& pair : settings(id)->getPrioritySeries()) priorities.push_back(pair.first);
        return priorities;
    }
    void expectTicks(long count) const {
        std::vector<std::pair<long, long>> expected;
        // Builds (1, steps), (2, steps), …, (count, steps): every tick carries the running count
        // and the loader's total, even when count is below the total.
        for (long value = 1; value <= count; ++value) expected.emplace_back(value, G::steps);
        EXPECT_EQ(progress.calls, expected);
    }
    // Starts over on a new project and a new scenario, for tests that run several cases.
    void reset() {
        // Clears the project-manager instance and removes the database and the query-log file, so
        // the next makeProject starts empty and the log holds only this case's queries.
        BrenmoorProjectManager::cleanInstance();
        std::filesystem::remove(this->database());
        std::filesystem::remove("query-log.txt");
        // A new scenario also means new settings, so no value from the previous case can pass for
        // a loaded one.
        scenario = makeScenario(twoYears);
        progress = ProgressRecorder();
    }

    // Made at construction over twoYears; reset and two tests replace it, the latter with a plain
    // Scenario.
    std::shared_ptr<Scenario> scenario = makeScenario(twoYears);
    Elements elements;
    std::shared_ptr<typename G::Loader> loader;
    ProgressRecorder progress;
};

using ReservoirGenerations = ::testing::Types<Reservoirs2010, Reservoirs2013>;
TYPED_TEST_SUITE(ReservoirLoaderTest, ReservoirGenerations);

TYPED_TEST(ReservoirLoaderTest, LoadsGeneralDataCurveEvaporationAndTargets) {
    using G = TypeParam;
    // Reservoir 1 has two general rows, and the first one's values are expected below. Reservoir 9
    // has rows but no element, and its rows must not reach anything.
    std::vector<std::string> rows =
        G::generalRows("1", "Açude Orós", "509215.4", "9310412.75", "1940.0", "115.2", "1203.5", "5") +
        G::generalRows("1", "Segunda linha", "1", "1", "1", "1", "1", "0") +  // a later row of the same key
        G::generalRows("2", "Açude Castanhão", "558301.9", "9392087.25", "6700", "250", "4211.75", "0") +
        G::generalRows("9", "Fora do projeto", "1", "1", "1", "1", "1", "1") +
        std::vector<std::string>{G::natFlowRow("1", "19.17"), G::curveRow("1", "170", "0", "0"),
                                 G::curveRow("1", "180", "45.3", "180.5"), G::curveRow("9", "1", "1", "1")};
    // Twelve monthly rows: 250 is evaporation, -500 is 500 of precipitation, and December is 62.5.
    const std::vector<double> evaporation = {250, 0, -500, 125, 125, 125, 125, 125, 125, 125, 125, 62.5};
    for (double millimetres : evaporation) rows.push_back(G::evaporationRow("1", millimetres));
    // Seven state-1 target rows, 0.1 to 0.7, for months 1 to 7; in 2013 they are the first seven
    // dates.
    for (int month = 1; month <= 7; ++month) rows.push_back(G::targetRow("1", 1, "0." + std::to_string(month)));
    rows.push_back(G::targetRow("1", 2, "0.65"));
    rows.push_back(G::targetRow("1", 3, "0.8"));
    rows.push_back(G::targetRow("2", 3, "0.83"));
    this->makeProject(G::generation, rows);
    this->useStates({0.3, 0.6, 1.0});
    // The elements are made before load so their info can be preset; load() without ids keeps
    // them.
    this->elements = makeElements(ElementType::Reservoir, {1, 2});
    ReservoirInfo before = this->reservoir(2)->getReservoirInfo();
    before.cav = {{1, 2, 3}};
    before.auxiliaryTable = {{4, 5}};
    this->reservoir(2)->setReservoirInfo(before);
    // Both reservoirs start with cav {1, 2, 3} and an auxiliary table. Reservoir 1 has curve rows,
    // so its cav must be replaced; reservoir 2 has none, so its cav must stay.
    this->reservoir(1)->setReservoirInfo(before);
    this->load();

    const std::shared_ptr<Reservoir> oros = this->reservoir(1);
    // The loader puts the same element object into the scenario under its legacy id.
    ASSERT_EQ(this->scenario->getElement(1), oros);
    EXPECT_EQ(oros->getName(), "Açude Orós");
    // The table holds UTM coordinates; they must equal the library's conversion of the same
    // numbers exactly.
    const std::pair<double, double> degrees = KovaUtmDegreeConversion::utmToDegree(509215.4, 9310412.75);
    EXPECT_EQ(oros->getX(), degrees.first);
    EXPECT_EQ(oros->getY(), degrees.second);
    EXPECT_EQ(oros->getSerie(SerieType::NaturalAffluentFlow)->getValue(Date(2000, 1, 1)), 19.17);
    const ReservoirInfo info = oros->getReservoirInfo();
    EXPECT_EQ(info.initialVolume, 1203.5);
    EXPECT_EQ(info.minimumVolume, 115.2);
    EXPECT_EQ(info.maximumVolume, 1940.0);
    // The flag ends false here because a general row was read; with no general row it stays true,
    // as the next test shows.
    EXPECT_FALSE(info.infoFlag);
    EXPECT_EQ(info.cav, (std::vector<std::vector<double>>{{170, 0, 0}, {180, 45.3, 180.5}}));  // replaced, in order
    EXPECT_EQ(info.auxiliaryTable, before.auxiliaryTable);  // fields the steps do not own keep their values
    EXPECT_EQ(this->reservoir(2)->getReservoirInfo().cav, before.cav);  // no curve rows: kept
    EXPECT_EQ(this->reservoir(2)->getReservoirInfo().maximumVolume, 6700.0);
    EXPECT_TRUE(this->settings(1)->getIsHydrologicalStateSystem());  // any non-zero flag
    EXPECT_FALSE(this->settings(2)->getIsHydrologicalStateSystem());
    // Reservoir 9 has general and curve rows but no element, so nothing is added under its id.
    EXPECT_EQ(this->scenario->getElement(9), nullptr);

    // Net evaporation by calendar month, in both years: positive is evaporation, negative precipitation.
    const auto evap = oros->getSerie(SerieType::Evapotranspiration);
    const auto rain = oros->getSerie(SerieType::Precipitation);
    // Both years get the same value for each calendar month, in either generation. March shows the
    // sign split: the -500 row gives evaporation 0 and precipitation 500.
    for (unsigned int year : {2000u, 2001u}) {
        EXPECT_DOUBLE_EQ(evap->getValue(Date(year, 1, 1)), 250.0);
        EXPECT_EQ(rain->getValue(Date(year, 1, 1)), 0.0);
        EXPECT_EQ(evap->getValue(Date(year, 3, 1)), 0.0);
        EXPECT_DOUBLE_EQ(rain->getValue(Date(year, 3, 1)), 500.0);
        EXPECT_DOUBLE_EQ(evap->getValue(Date(year, 12, 1)), 62.5);
    }
    EXPECT_EQ(evap->getInterval(), twoYears);
    EXPECT_EQ(rain->getInterval(), twoYears);
    // Reservoir 2 has no evaporation rows, so its series keeps an empty interval.
    EXPECT_EQ(this->serie(2, SerieType::Evapotranspiration)->getInterval(), Interval());  // no rows: untouched

    // Target volume: 1.0 wherever the state-1 rows give no value.
    const auto target = oros->getSerie(SerieType::TargetVolume);
    // In 2010 the seven rows repeat in 2001, so January 2001 is 0.1. In 2013 they fill January to
    // July 2000 only, so every later date is 1.0.
    EXPECT_EQ(target->getInterval(), twoYears);
    EXPECT_EQ(target->getValue(Date(2000, 1, 1)), 0.1);
    EXPECT_EQ(target->getValue(Date(2000, 7, 1)), 0.7);
    EXPECT_EQ(target->getValue(Date(2000, 8, 1)), 1.0);
    EXPECT_EQ(target->getValue(Date(2001, 1, 1)), G::isMonthIndexed ? 0.1 : 1.0);
    EXPECT_EQ(target->getValue(Date(2001, 12, 1)), 1.0);
    // Reservoir 2 has no state-1 rows, so its whole target series is the default.
    EXPECT_EQ(this->serie(2, SerieType::TargetVolume)->getValue(Date(2001, 6, 1)), 1.0);

    // Per-state targets, without a default.
    EXPECT_EQ(this->stateSerie(1, 1)->getValue(Date(2000, 1, 1)), 0.1);
    // State 2 has a single row: January is 0.65 and February is 0.0, because per-state series get
    // no 1.0 default.
    EXPECT_EQ(this->stateSerie(1, 2)->getValue(Date(2000, 1, 1)), 0.65);
    EXPECT_EQ(this->stateSerie(1, 2)->getValue(Date(2000, 2, 1)), 0.0);
    EXPECT_EQ(this->stateSerie(1, 3)->getValue(Date(2000, 1, 1)), 0.8);
    EXPECT_EQ(this->stateSerie(2, 3)->getValue(Date(2000, 1, 1)), 0.83);
    // A per-state series covers the full interval even for a reservoir whose only row is one
    // state-3 value.
    EXPECT_EQ(this->stateSerie(2, 3)->getInterval(), twoYears);

    this->expectTicks(G::steps);
    std::vector<std::string> queries = {G::reservoirQuery, G::natFlowQuery};
    // The whole query log must match, in order: the reservoir and natural-flow queries first, then
    // each step's query.
    EXPECT_EQ(queryLog(), queries + G::reservoirStepQueries(true, 3));
}

// Steps that tick only when rows came: the 2010 general, volume and system-flag steps. The 2013
// general step still loads the natural flow and ticks.
TYPED_TEST(ReservoirLoaderTest, ProjectWithoutReservoirRows) {
    using G = TypeParam;
    // Only a natural-flow row exists, with no general row for reservoir 1.
    this->makeProject(G::generation, {G::natFlowRow("1", "4.5")});
    this->load({1});
    // Without a general row the reservoir is never added to the scenario.
    EXPECT_EQ(this->scenario->getElement(1), nullptr);
    EXPECT_EQ(this->reservoir(1)->getReservoirInfo().infoFlag, true);
    const auto flow = this->serie(1, SerieType::NaturalAffluentFlow);
    EXPECT_EQ(flow->getValue(Date(2000, 1, 1)), G::generation == 2013 ? 4.5 : 0.0);
    // The target series is still filled with 1.0 over the whole interval.
    const auto target = this->serie(1, SerieType::TargetVolume);
    EXPECT_EQ(target->getInterval(), twoYears);
    EXPECT_EQ(target->getValue(Date(2001, 12, 1)), 1.0);
    // No states: no per-state query, one tick for all of them.
    this->expectTicks(G::generation == 2010 ? 6 : 7);
    std::vector<std::string> queries = {G::reservoirQuery};
    if (G::generation == 2013) queries.push_back(G::natFlowQuery);
    EXPECT_EQ(queryLog(), queries + G::reservoirStepQueries(false, 0));
}

// One case writes reservoir 1's priority rows for states 1, 2, …. It lists the expected overall
// priority, which comes from the state-1 row, the per-state priorities for the three states, and
// the expected error. isRange selects out_of_range over invalid_argument.
struct PriorityCase {
    std::string name;
    std::vector<std::string> values;  // rows of reservoir 1, state 1 first
    int priority;
    std::vector<unsigned int> statePriorities;
    std::string error;  // empty: no error
    bool isRange;
};

// A priority is truncated toward zero; one the type of the priority cannot hold is an error,
// where the conversion used to be undefined. Rows of states the scenario does not hold are
// skipped, where they used to index past the list of per-state pairs.
TYPED_TEST(ReservoirLoaderTest, PrioritiesAreTruncatedAndChecked) {
    using G = TypeParam;
    // Every per-state failure carries this same message.
    const std::string perState = "ReservoirProjectManager::loadPriorityHydrologicalState: priority out of range";
    for (const PriorityCase& c : std::vector<PriorityCase>{
             {"towardZero", {"3.9", "2.7", "4.0"}, 3, {3, 2, 4}, "", false},
             {"belowOne", {"-0.5", "0.99"}, 0, {0, 0, 0}, "", false},
             {"moreRowsThanStates", {"1", "2", "3", "4", "5"}, 1, {1, 2, 3}, "", false},
             // The per-state priority is stored as the overall one is: -2 as the same 32 bits. It
             // used to stop the import when states were on.
             {"negative", {"-2.5", "-2.5", "-0.5"}, -2, {static_cast<unsigned int>(-2), static_cast<unsigned int>(-2), 0}, "", false},
             {"beyondIntPerState", {"1", "3000000000"}, 1, {1, 0, 0}, perState, true},
             {"beyondUnsignedPerState", {"1", "4294967296"}, 1, {1, 0, 0}, perState, true},
             {"notANumberPerState", {"1", "'nan'"}, 1, {1, 0, 0}, perState, true},
             {"beyondInt", {"3000000000"}, 0, {0, 0, 0}, "ReservoirProjectManager::loadPriority: priority out of range", true},
             {"notANumber", {"'nan'"}, 0, {0, 0, 0}, "ReservoirProjectManager::loadPriority: priority out of range", true},
             {"noNumber", {"'x'"}, 0, {0, 0, 0}, "stod", false}}) {
        // Each case starts on a new project and scenario, so settings left by a failed case cannot
        // leak into the next.
        SCOPED_TRACE(c.name);
        this->reset();
        // A priority row for reservoir 7, which has no element, must not reach reservoir 1's
        // settings or stop the load.
        std::vector<std::string> rows =
            G::generalRows("1", "R", "500000", "9300000", "1", "1", "1", "1") + std::vector<std::string>{G::priorityRow("7", 1, "8")};
        // Row i gets state i + 1, so the values list is read in state order.
        for (std::size_t i = 0; i < c.values.size(); ++i) rows.push_back(G::priorityRow("1", static_cast<int>(i + 1), c.values[i]));
        this->makeProject(G::generation, rows);
        this->useStates({0.3, 0.6, 1.0});
        // The checks below also run after a failed load. Values written before the throw stay:
        // with "3000000000" for state 2, state 1 already holds 1 and states 2 and 3 keep 0.
        if (c.error.empty()) this->load({1});
        else if (c.isRange) expectError<std::out_of_range>([this] { this->load({1}); }, c.error);
        else expectError<std::invalid_argument>([this] { this->load({1}); }, c.error);
        EXPECT_EQ(this->settings(1)->priority, c.priority);
        EXPECT_EQ(this->statePriorities(1), c.statePriorities);
    }
}

// Legacy applications store True as -1: it used to stop the load with "stoul".
TYPED_TEST(ReservoirLoaderTest, SystemFlagIsTestedAgainstZeroOnly) {
    using G = TypeParam;
    // Flags -1, 0 and 2: only 0 is false.
    this->makeProject(G::generation, G::generalRows("1", "R", "500000", "9300000", "1", "1", "1", "-1") +
                                         G::generalRows("2", "S", "500000", "9300000", "1", "1", "1", "0") +
                                         G::generalRows("3", "T", "500000", "9300000", "1", "1", "1", "2"));
    this->load({1, 2, 3});
    EXPECT_TRUE(this->settings(1)->getIsHydrologicalStateSystem());
    EXPECT_FALSE(this->settings(2)->getIsHydrologicalStateSystem());
    EXPECT_TRUE(this->settings(3)->getIsHydrologicalStateSystem());
}

// Runs in the other state mode (useStates with false) over two states.
TYPED_TEST(ReservoirLoaderTest, OtherStateModeGetsStateTargetsButNoStatePriorities) {
    using G = TypeParam;
    this->makeProject(G::generation, G::generalRows("1", "R", "500000", "9300000", "1", "1", "1", "1") +
                                         std::vector<std::string>{G::priorityRow("1", 1, "4"), G::priorityRow("1", 2, "5"),
                                                                  G::targetRow("1", 2, "0.5")});
    this->useStates({0.5, 1.0}, false);
    this->load({1});
    // The overall priority still comes from the state-1 row.
    EXPECT_EQ(this->settings(1)->priority, 4);
    // The per-state priorities stay 0 while the per-state target of state 2 is still loaded.
    EXPECT_EQ(this->statePriorities(1), (std::vector<unsigned int>{0, 0}));
    EXPECT_EQ(this->stateSerie(1, 2)->getValue(Date(2000, 1, 1)), 0.5);
    this->expectTicks(G::steps);
    const std::vector<std::string> queries = queryLog();
    // Only the tail of the log is compared with the step queries; the earlier queries are not
    // compared.
    const std::vector<std::string> steps = G::reservoirStepQueries(false, 2);
    ASSERT_GE(queries.size(), steps.size());
    EXPECT_EQ(std::vector<std::string>(queries.end() - steps.size(), queries.end()), steps);
}

// The pairs are made when the reservoir enters the scenario; a state added later has none.
TYPED_TEST(ReservoirLoaderTest, StateBeyondTheReservoirsPairsIsSkipped) {
    using G = TypeParam;
    // Rows for states 1 and 2, but only one state exists when the reservoir is loaded.
    this->makeProject(G::generation, G::generalRows("1", "R", "500000", "9300000", "1", "1", "1", "1") +
                                         std::vector<std::string>{G::targetRow("1", 1, "0.5"), G::targetRow("1", 2, "0.7")});
    this->useStates({1.0});
    this->load({1});
    // A second state is added after load, so the reservoir's pair list keeps its one entry.
    this->states()->setXValues({0.5, 1.0});
    KOVACoreProgressBar bar(0, 1, nullptr);
    // Runs only the per-state target step again, on the loader kept from load, with a bar of one
    // tick and no callback.
    G::Loader::loadTargetVolumeHydrologicalState(this->loader.get(), bar);
    // The state-2 row is skipped, so no pair is added.
    ASSERT_EQ(this->settings(1)->getPrioritySeries().size(), 1u);
    EXPECT_EQ(this->stateSerie(1, 1)->getValue(Date(2000, 1, 1)), 0.5);
    const std::vector<std::string> queries = queryLog();
    // The step still sends its query even though it skips the row.
    EXPECT_EQ(queries.back(), G::reservoirStepQueries(false, 2).back());
}

// A scenario that keeps no priority settings for the reservoir.
TYPED_TEST(ReservoirLoaderTest, ReservoirWithoutSettingsStopsTheLoad) {
    using G = TypeParam;
    this->makeProject(G::generation, G::generalRows("1", "R", "500000", "9300000", "1", "1", "1", "1"));
    // A plain Scenario holds no priority settings for the reservoir.
    this->scenario = std::make_shared<Scenario>(std::make_shared<ExecutionContinuous>(), 1, twoYears, "plain");
    expectError<std::invalid_argument>([this] { this->load({1}); }, "Passed element is not valid for element setting");
    // The general step has already added the reservoir when the settings lookup fails, so the
    // element stays in the scenario.
    EXPECT_EQ(this->scenario->getElement(1), this->reservoir(1));
}

// Only a priority scenario has hydrological states; another one stops the per-state steps
// rather than being read through an empty pointer.
TYPED_TEST(ReservoirLoaderTest, PerStateStepsNeedAPriorityScenario) {
    // No rows at all: the error comes from the scenario's kind, before any row could matter.
    this->makeProject(TypeParam::generation, {});
    this->scenario = std::make_shared<Scenario>(std::make_shared<ExecutionContinuous>(), 1, twoYears, "plain");
    expectError<std::invalid_argument>([this] { this->load({1}); },
                                       "ReservoirProjectManager::loadPriorityHydrologicalState: not a priority scenario");
}

struct MissingSerieCase {
    std::string name;
    SerieType missing;
};

// Each case removes one input series from reservoir 1 before loading, and the load throws "Invalid
// serie type!".
TYPED_TEST(ReservoirLoaderTest, MissingSeriesStopTheirStep) {
    using G = TypeParam;
    for (const MissingSerieCase& c : std::vector<MissingSerieCase>{{"precipitation", SerieType::Precipitation},
                                                                   {"evaporation", SerieType::Evapotranspiration},
                                                                   {"target", SerieType::TargetVolume}}) {
        SCOPED_TRACE(c.name);
        this->reset();
        this->makeProject(G::generation, G::generalRows("1", "R", "500000", "9300000", "1", "1", "1", "1") +
                                             std::vector<std::string>{G::evaporationRow("1", 5.0)});
        this->elements = makeElements(ElementType::Reservoir, {1});
        // Erasing from the input series map is what makes getSerie fail for that type.
        this->reservoir(1)->inputSeries->series.erase(c.missing);
        expectError<std::invalid_argument>([this] { this->load(); }, "Invalid serie type!");
        // Both stop at the evaporation step or at the start of the target step, before its query.
        EXPECT_EQ(queryLog().back(), G::reservoirStepQueries(false, 0).at(G::generation == 2010 ? 3 : 1));
    }
}

// Fixtures bound to one generation, for TEST_F cases that only one generation's layout explains.
class ReservoirFill2010Test : public ReservoirLoaderTest<Reservoirs2010> {};
class ReservoirFill2013Test : public ReservoirLoaderTest<Reservoirs2013> {};

// Month-indexed: a month without a row is not written (evaporation, per-state targets) or keeps
// the default 1.0 (target volume); rows after the twelfth are never read, not even converted.
TEST_F(ReservoirFill2010Test, MonthIndexedRowsAtTheirEdges) {
    // Evaporation rows: five of -2 mm for January to May, then 0 for June. The state-2 targets
    // have twelve rows 1 to 12, then a 13 and an unreadable 'x' that must never be read. State 3
    // has five rows.
    std::vector<std::string> rows = Reservoirs2010::generalRows("1", "R", "500000", "9300000", "1", "1", "1", "1");
    for (int month = 1; month <= 5; ++month) rows.push_back(Reservoirs2010::evaporationRow("1", -2.0));
    rows.push_back(Reservoirs2010::evaporationRow("1", 0.0));
    for (int month = 1; month <= 7; ++month) rows.push_back(Reservoirs2010::targetRow("1", 1, "0.5"));
    for (int month = 1; month <= 12; ++month) rows.push_back(Reservoirs2010::targetRow("1", 2, std::to_string(month)));
    rows.push_back(Reservoirs2010::targetRow("1", 2, "13"));
    rows.push_back(Reservoirs2010::targetRow("1", 2, "'x'"));
    for (int month = 1; month <= 5; ++month) rows.push_back(Reservoirs2010::targetRow("1", 3, "0.3"));
    makeProject(2010, rows);
    useStates({0.3, 0.6, 1.0});
    elements = makeElements(ElementType::Reservoir, {1});
    // Both series are prefilled with -7 so that months the loader does not write are visible.
    serie(1, SerieType::Precipitation)->fill(-7.0, twoYears);
    serie(1, SerieType::Evapotranspiration)->fill(-7.0, twoYears);
    load();

    const auto rain = serie(1, SerieType::Precipitation);
    const auto evap = serie(1, SerieType::Evapotranspiration);
    // -2 mm is stored as -0.002 m, which gives precipitation 2.0 and evaporation 0.0.
    EXPECT_DOUBLE_EQ(rain->getValue(Date(2001, 5, 1)), 2.0);  // -0.002 m
    EXPECT_EQ(evap->getValue(Date(2001, 5, 1)), 0.0);
    EXPECT_EQ(rain->getValue(Date(2001, 6, 1)), 0.0);  // exactly 0.0: both 0.0
    EXPECT_EQ(evap->getValue(Date(2001, 6, 1)), 0.0);
    // July has no evaporation row, so both series keep the prefilled -7.
    EXPECT_EQ(rain->getValue(Date(2001, 7, 1)), -7.0);  // no row for July: not written
    EXPECT_EQ(evap->getValue(Date(2001, 12, 1)), -7.0);

    const auto target = serie(1, SerieType::TargetVolume);
    EXPECT_EQ(target->getValue(Date(2001, 7, 1)), 0.5);
    EXPECT_EQ(target->getValue(Date(2001, 8, 1)), 1.0);
    // December 2000 takes the twelfth row, and January 2001 repeats the first; the 13th row is not
    // used.
    EXPECT_EQ(stateSerie(1, 2)->getValue(Date(2000, 12, 1)), 12.0);
    EXPECT_EQ(stateSerie(1, 2)->getValue(Date(2001, 1, 1)), 1.0);
    EXPECT_EQ(stateSerie(1, 3)->getValue(Date(2001, 5, 1)), 0.3);
    // June has no state-3 row; it reads 0.0 while the interval still spans twoYears.
    EXPECT_EQ(stateSerie(1, 3)->getValue(Date(2001, 6, 1)), 0.0);
    EXPECT_EQ(stateSerie(1, 3)->getInterval(), twoYears);
}

// In order: the values run out before the dates, or the dates before the values.
TEST_F(ReservoirFill2013Test, InOrderRowsAtTheirEdges) {
    // Reservoir 1 has 30 state-1 rows for 24 dates, so the dates run out first. Reservoir 2 has 10
    // rows, so the values run out first. The 25th state-2 row of reservoir 1 cannot convert.
    std::vector<std::string> rows = Reservoirs2013::generalRows("1", "R", "500000", "9300000", "1", "1", "1", "1") +
                                    Reservoirs2013::generalRows("2", "S", "500000", "9300000", "1", "1", "1", "1");
    for (int k = 1; k <= 30; ++k) rows.push_back(Reservoirs2013::targetRow("1", 1, std::to_string(k)));
    for (int k = 1; k <= 10; ++k) rows.push_back(Reservoirs2013::targetRow("2", 1, "0.5"));
    for (int k = 1; k <= 25; ++k) rows.push_back(Reservoirs2013::targetRow("1", 2, k == 25 ? "'x'" : std::to_string(k)));
    for (int k = 1; k <= 10; ++k) rows.push_back(Reservoirs2013::targetRow("2", 2, "0.25"));
    makeProject(2013, rows);
    useStates({0.5, 1.0});
    load({1, 2});

    // The 24th row lands on December 2001; rows 25 to 30 are left over.
    EXPECT_EQ(serie(1, SerieType::TargetVolume)->getValue(Date(2001, 12, 1)), 24.0);
    EXPECT_EQ(serie(2, SerieType::TargetVolume)->getValue(Date(2000, 10, 1)), 0.5);
    // Ten rows fill January to October 2000; from November the target is the default 1.0.
    EXPECT_EQ(serie(2, SerieType::TargetVolume)->getValue(Date(2000, 11, 1)), 1.0);
    EXPECT_EQ(stateSerie(1, 2)->getValue(Date(2001, 12, 1)), 24.0);  // the 25th row is never read
    EXPECT_EQ(stateSerie(2, 2)->getValue(Date(2000, 10, 1)), 0.25);
    // Per-state series have no default, so November 2000 onward is 0.0.
    EXPECT_EQ(stateSerie(2, 2)->getValue(Date(2000, 11, 1)), 0.0);
    EXPECT_EQ(stateSerie(2, 2)->getInterval(), twoYears);
}
}  // namespace
