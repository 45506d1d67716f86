/*
 * Checks the demand loader of each legacy project generation against small generated projects. The
 * typed fixture builds a scenario over an interval and sets its hydrological states from the given
 * boundaries. It then runs the loader under a progress bar sized to the loader's step count and
 * exposes the demand settings and per-state priority pairs for checks. Typed tests cover the drain
 * rule, priority truncation, per-state priorities and demands, progress ticks, queries and
 * failures; the two subclasses check how each generation maps rows onto dates. Each test writes
 * its project with makeProject before loadDemands, and settings and statePriorities read the
 * scenario that loadDemands creates.
 */
#include "importer/PrioritySupport.h"

#include "tests/importer/support/Generations.h"
#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/support/ExpectError.h"

#include <Demand.h>
#include <DrainDemand.h>
#include <HydrologicalStateType.h>
#include <KOVACoreProgressBar.h>
#include <KovaUtmDegreeConversion.h>
#include <PriorityDemandSettings.h>
#include <Serie.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {
using namespace kovatest;

// Fixture shared by every generation G; G supplies the row builders, the generation number and the
// Demands loader type.
template <class G>
class DemandLoaderTest : public LegacyProjectTest {
protected:
    // Runs a demand loader holding ids over interval; with boundaries the scenario has one state
    // per boundary, in the default mode unless asked otherwise.
    void loadDemands(const std::vector<unsigned int>& ids, const Interval& interval = monthlyDates(1, 2000, 12, 2000),
                     const std::vector<double>& boundaries = {}, bool defaultMode = true) {
        // A fresh scenario per call, so a test that loads twice sees only the second load.
        scenario = makeScenario(interval);
        const auto configuration = hydrologicalStates(scenario, "test");
        configuration->setXValues(boundaries);
        // Only the default mode sets a state type here; with defaultMode false the configuration
        // keeps whatever type hydrologicalStates gave it, which the tests below call the other
        // state mode.
        if (defaultMode) configuration->setCurrentHydrologicalStateType(DefaultHydrologicalType());
        // emplace destroys any earlier loader before building the new one over the same scenario.
        loader.emplace(makeElements(ElementType::HumanDemand, ids), scenario);
        // The bar's range is the loader's step count, and every tick lands in progress.calls,
        // which the tests count.
        KOVACoreProgressBar bar(0, loader->numOfLambdas(), progress.callback());
        loader->load(bar);
    }

    // Twelve demand rows of state 1: base every month, but month (1 to 12) holds special.
    std::vector<std::string> yearOfRows(const std::string& id, const std::string& base, int month = 0,
                                        const std::string& special = "") const {
        std::vector<std::string> rows;
        // Month 0 matches no m, so all twelve rows hold base; for example month 7 with "1000.0"
        // puts 1000.0 in the July row only.
        for (int m = 1; m <= 12; ++m) rows.push_back(G::demandSerieRow(id, 1, m == month ? special : base));
        return rows;
    }

    std::shared_ptr<PriorityDemandSettings> settings(unsigned int id) const {
        // Returns the PriorityDemandSettings the loader stored for id in the current scenario, so
        // it needs loadDemands to have run.
        return settingsOf<PriorityDemandSettings>(*scenario, id);
    }

    std::vector<unsigned int> statePriorities(unsigned int id) const {
        std::vector<unsigned int> priorities;
        // Only the first member of each pair is kept: the priority of that state, in state order.
        for (const auto& pair : settings(id)->getPrioritySeries()) priorities.push_back(pair.first);
        return priorities;
    }

    std::shared_ptr<Scenario> scenario;
    // Empty until loadDemands; optional lets each load rebuild the loader in place.
    std::optional<typename G::Demands> loader;
    ProgressRecorder progress;
};

// Each TYPED_TEST below runs once per type listed in Generations.
TYPED_TEST_SUITE(DemandLoaderTest, Generations);

// One demand of the drain table test, with the water demand rows it gets and the expected drain
// decision.
struct DrainCase {
    unsigned int id;
    std::string name;
    std::string base;     // state-1 demand of every month...
    int month;            // ...but this one (0: none)...
    std::string special;  // ...which holds this
    bool isDrain;
};

// One project, one demand per case: the rule reads every date of the interval.
TYPED_TEST(DemandLoaderTest, DrainRuleDecidesEachDemand) {
    // Together the cases pin the rule: a demand is a drain when no date of the interval holds a
    // demand below 1000. 999.9999995 still counts as 1000, 999.99999 does not, and a demand
    // without rows is not a drain.
    const std::vector<DrainCase> cases = {
        {1, "exactly1000", "1000.0", 0, "", true},
        {2, "highWithOneMonthAt1000", "9999.0", 7, "1000.0", true},
        {3, "oneMonthBelow", "1500.0", 10, "999.0", false},
        {4, "belowWithinTolerance", "999.9999995", 0, "", true},
        {5, "belowBeyondTolerance", "999.99999", 0, "", false},
        {6, "noRows", "", 0, "", false},
    };
    std::vector<std::string> statements;
    std::vector<unsigned int> ids;
    for (const DrainCase& c : cases) {
        const std::string id = std::to_string(c.id);
        // All demands share one position, so one UTM to degree conversion below serves every case.
        statements.push_back(TypeParam::demandRow(id, c.name, "509215.4", "9310412.75"));
        statements.push_back(TypeParam::natFlowRow(id, "2.5"));
        // The noRows case writes no series rows, so its demand has nothing at or above 1000 and
        // stays an ordinary demand.
        if (!c.base.empty()) {
            for (const std::string& row : this->yearOfRows(id, c.base, c.month, c.special)) statements.push_back(row);
        }
        ids.push_back(c.id);
    }
    this->makeProject(TypeParam::generation, statements);
    this->loadDemands(ids);

    const std::pair<double, double> degrees = KovaUtmDegreeConversion::utmToDegree(509215.4, 9310412.75);
    for (const DrainCase& c : cases) {
        const auto demand = std::dynamic_pointer_cast<Demand>(this->scenario->getElement(c.id));
        ASSERT_NE(demand, nullptr) << c.name;
        EXPECT_EQ(demand->id, c.id) << c.name;
        EXPECT_EQ(demand->getName(), c.name);
        EXPECT_EQ(demand->getX(), degrees.first) << c.name;
        EXPECT_EQ(demand->getY(), degrees.second) << c.name;
        EXPECT_EQ(demand->getSerie(SerieType::NaturalAffluentFlow)->getValue(Date(2000, 1, 1)), 2.5) << c.name;
        EXPECT_NE(this->settings(c.id), nullptr);
        const std::shared_ptr<Serie> water = demand->getSerie(SerieType::WaterDemand);
        if (c.isDrain) {
            EXPECT_NE(std::dynamic_pointer_cast<DrainDemand>(demand), nullptr) << c.name;
            // The test expects element code 6 for a drain and 2 for an ordinary demand.
            EXPECT_EQ(static_cast<int>(demand->elementType.getCode()), 6) << c.name;
            EXPECT_EQ(demand->elementType.getName(), "Dreno");
            // The drain keeps the series of its construction, not the table's values.
            EXPECT_EQ(water->getInterval(), Interval()) << c.name;
            EXPECT_EQ(water->getValue(Date(2000, 1, 1)), 0.0) << c.name;
        } else {
            EXPECT_EQ(std::dynamic_pointer_cast<DrainDemand>(demand), nullptr) << c.name;
            EXPECT_EQ(static_cast<int>(demand->elementType.getCode()), 2) << c.name;
        }
    }
    // The non-drain case keeps the table's values: 999 in October, where its special month is, and
    // the base 1500 in November.
    EXPECT_EQ(this->scenario->getElement(3)->getSerie(SerieType::WaterDemand)->getValue(Date(2000, 10, 1)), 999.0);
    EXPECT_EQ(this->scenario->getElement(3)->getSerie(SerieType::WaterDemand)->getValue(Date(2000, 11, 1)), 1500.0);
}

// An interval without dates holds no demand below 1000.
TYPED_TEST(DemandLoaderTest, EmptyIntervalMakesEveryDemandADrain) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::demandRow("1", "Um", "500000", "9300000"), TypeParam::demandRow("2", "Dois", "500000", "9300000"),
                       TypeParam::demandSerieRow("1", 1, "5.0")});
    // Month 2 to month 1 of the same year is an interval with no dates, so no date can hold a
    // demand below 1000 and both demands become drains, with or without rows.
    this->loadDemands({1, 2}, monthlyDates(2, 2000, 1, 2000));
    EXPECT_NE(std::dynamic_pointer_cast<DrainDemand>(this->scenario->getElement(1)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<DrainDemand>(this->scenario->getElement(2)), nullptr);
}

TYPED_TEST(DemandLoaderTest, ProjectWithoutDemandsTicksForEveryStepButTheNodeStep) {
    this->makeProject(TypeParam::generation, {TypeParam::natFlowRow("21", "1.0")});
    // Two boundaries give two states; the loader still ticks four times with no demand to load.
    this->loadDemands({}, monthlyDates(1, 2000, 12, 2000), {0.5, 1.0});
    EXPECT_EQ(this->progress.calls.size(), 4u);
    EXPECT_TRUE(this->scenario->getElements().empty());
    EXPECT_EQ(queryLog(), TypeParam::demandQueries(false, true, 2));
}

// Priorities are truncated toward zero; without states only the first state's row counts.
TYPED_TEST(DemandLoaderTest, PriorityIsTheTruncatedFirstStateRow) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::demandRow("11", "Onze", "500000", "9300000"), TypeParam::demandRow("12", "Doze", "500000", "9300000"),
                       TypeParam::demandRow("13", "Treze", "500000", "9300000"), TypeParam::demandPriorityRow("11", 2, "8.0"),
                       TypeParam::demandPriorityRow("11", 1, "3.9"), TypeParam::demandPriorityRow("12", 1, "-2.5"),
                       TypeParam::demandPriorityRow("99", 1, "4.0")});
    // No boundaries and the other state mode, so only the first state's row counts: for 11 the
    // "3.9" row wins over the state 2 row listed before it, and the row of 99 belongs to no loaded
    // demand.
    this->loadDemands({11, 12, 13}, monthlyDates(1, 2000, 12, 2000), {}, false);
    EXPECT_EQ(this->settings(11)->priority, 3);
    // Truncation goes toward zero: -2.5 becomes -2, not -3.
    EXPECT_EQ(this->settings(12)->priority, -2);
    // A demand without a priority row gets 0.
    EXPECT_EQ(this->settings(13)->priority, 0);
    EXPECT_EQ(this->progress.calls.size(), 5u);
    EXPECT_EQ(queryLog(), TypeParam::demandQueries(true, false, 0));
}

// Row i of a demand is the priority of state i + 1, whatever its EstHidr. A row beyond the
// states used to reach the host's pair list past its end.
TYPED_TEST(DemandLoaderTest, StatePrioritiesFollowTheRowOrderAndStopAtTheLastState) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::demandRow("11", "Onze", "500000", "9300000"), TypeParam::demandRow("12", "Doze", "500000", "9300000"),
                       TypeParam::demandPriorityRow("11", 1, "5.5"), TypeParam::demandPriorityRow("11", 3, "2.7"),
                       TypeParam::demandPriorityRow("11", 2, "-0.5"), TypeParam::demandPriorityRow("11", 4, "9.0"),
                       TypeParam::demandPriorityRow("12", 1, "1.0")});
    // Three boundaries give three states. The rows of 11 are read in table order, 5.5, 2.7, -0.5
    // and 9.0, so states 1 to 3 get 5, 2 and 0 whatever their EstHidr says, and the fourth row
    // finds no state.
    this->loadDemands({11, 12}, monthlyDates(1, 2000, 12, 2000), {0.3, 0.6, 1.0});
    EXPECT_EQ(this->settings(11)->priority, 5);
    EXPECT_EQ(this->statePriorities(11), (std::vector<unsigned int>{5, 2, 0}));
    // A demand with fewer rows than states gets 0 for each state without a row.
    EXPECT_EQ(this->statePriorities(12), (std::vector<unsigned int>{1, 0, 0}));
}

// With states on, a negative priority used to stop the whole import while the same row imported
// as -2 with states off; the per-state priority keeps the same 32 bits.
TYPED_TEST(DemandLoaderTest, NegativePriorityImportsWithStatesOnToo) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::demandRow("12", "Doze", "500000", "9300000"), TypeParam::demandPriorityRow("12", 1, "-2.5"),
                       TypeParam::demandPriorityRow("12", 2, "3.5")});
    this->loadDemands({12}, monthlyDates(1, 2000, 12, 2000), {0.5, 1.0});
    EXPECT_EQ(this->settings(12)->priority, -2);
    // The -2 of the first state is kept as the same 32 bits in the unsigned pair key; 3.5
    // truncates to 3.
    EXPECT_EQ(this->statePriorities(12), (std::vector<unsigned int>{static_cast<unsigned int>(-2), 3}));
}

TYPED_TEST(DemandLoaderTest, OtherStateModeSkipsStatePrioritiesButNotStateDemands) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::demandRow("11", "Onze", "500000", "9300000"), TypeParam::demandPriorityRow("11", 1, "5.0"),
                       TypeParam::demandSerieRow("11", 2, "1.5")});
    // The other state mode with two states leaves the priority keys at 0 yet still fills each
    // state's demand series.
    this->loadDemands({11}, monthlyDates(1, 2000, 12, 2000), {0.5, 1.0}, false);
    EXPECT_EQ(this->statePriorities(11), (std::vector<unsigned int>{0, 0}));
    // Index 1 is state 2, whose single row fills January.
    EXPECT_EQ(this->settings(11)->getPrioritySeries()[1].second->getValue(Date(2000, 1, 1)), 1.5);
    // This run makes five ticks, one more than the run without demands and default mode; the query
    // flags differ as well.
    EXPECT_EQ(this->progress.calls.size(), 5u);
    EXPECT_EQ(queryLog(), TypeParam::demandQueries(true, false, 2));
}

// Each state's rows fill that state's pair over the interval, January first in both
// generations here; a row no date takes is never read, so its text does not matter.
TYPED_TEST(DemandLoaderTest, StateDemandsFillTheirStatePairs) {
    std::vector<std::string> statements = {TypeParam::demandRow("11", "Onze", "500000", "9300000")};
    for (int month = 1; month <= 12; ++month) {
        statements.push_back(TypeParam::demandSerieRow("11", 1, std::to_string(month) + ".5"));
        statements.push_back(TypeParam::demandSerieRow("11", 2, std::to_string(month) + ".25"));
    }
    // A thirteenth state 2 row that no date takes; were it read, stod would throw on it.
    statements.push_back(TypeParam::demandSerieRow("11", 2, "'not a number'"));
    this->makeProject(TypeParam::generation, statements);
    this->loadDemands({11}, monthlyDates(1, 2000, 12, 2000), {0.5, 1.0});

    const auto& pairs = this->settings(11)->getPrioritySeries();
    ASSERT_EQ(pairs.size(), 2u);
    // Pairs are indexed from 0, so index 0 holds state 1 and index 1 holds state 2.
    for (const auto& [state, serie] : std::vector<std::pair<int, std::shared_ptr<Serie>>>{{1, pairs[0].second},
                                                                                          {2, pairs[1].second}}) {
        const std::string fraction = state == 1 ? ".5" : ".25";
        EXPECT_EQ(serie->getValue(Date(2000, 1, 1)), std::stod("1" + fraction)) << state;
        EXPECT_EQ(serie->getValue(Date(2000, 12, 1)), std::stod("12" + fraction)) << state;
        EXPECT_EQ(serie->getInterval(), monthlyDates(1, 2000, 12, 2000));
    }
    // The element's water demand holds state 1's values: June reads 6.5.
    EXPECT_EQ(this->scenario->getElement(11)->getSerie(SerieType::WaterDemand)->getValue(Date(2000, 6, 1)), 6.5);
}

// The per-state steps look ids up among all elements of the scenario and need demand settings.
TYPED_TEST(DemandLoaderTest, DemandWithoutSettingsStopsThePriorityStep) {
    // A priority row with no demand row, so no demand element exists for id 11.
    this->makeProject(TypeParam::generation, {TypeParam::demandPriorityRow("11", 1, "5.0")});
    // No general row: the demand never entered the scenario.
    expectError<std::invalid_argument>([&] { this->loadDemands({11}); },
                                       "Passed element is not valid for element setting");
}

TYPED_TEST(DemandLoaderTest, PriorityThatIsNoNumberThrowsStod) {
    this->makeProject(TypeParam::generation,
                      {TypeParam::demandRow("11", "Onze", "500000", "9300000"), TypeParam::demandPriorityRow("11", 1, "'high'")});
    // The text "'high'" reaches std::stod, whose std::invalid_argument carries "stod" in its
    // message.
    expectError<std::invalid_argument>([&] { this->loadDemands({11}); }, "stod");
}

// 2010 fills by month: a year of rows repeats, whatever month the interval starts in.
class DemandLoader2010Test : public DemandLoaderTest<Gen2010> {};

TEST_F(DemandLoader2010Test, MonthlyRowsRepeatEveryYear) {
    std::vector<std::string> statements = {Gen2010::demandRow("3", "Três", "500000", "9300000")};
    for (int month = 1; month <= 6; ++month) statements.push_back(Gen2010::demandSerieRow("3", 1, std::to_string(month)));
    for (int month = 1; month <= 6; ++month) statements.push_back(Gen2010::demandSerieRow("3", 2, std::to_string(10 * month)));
    makeProject(2010, statements);
    // The interval runs from March 1991 to February 1993, and both states have rows only for
    // months 1 to 6.
    loadDemands({3}, monthlyDates(3, 1991, 2, 1993), {0.5, 1.0});
    const std::shared_ptr<Serie> water = scenario->getElement(3)->getSerie(SerieType::WaterDemand);
    EXPECT_EQ(water->getValue(Date(1991, 3, 1)), 3.0);
    EXPECT_EQ(water->getValue(Date(1992, 6, 1)), 6.0);
    // January 1993 takes the month 1 row, the same value as January of any other year.
    EXPECT_EQ(water->getValue(Date(1993, 1, 1)), 1.0);
    const std::shared_ptr<Serie> second = settings(3)->getPrioritySeries()[1].second;
    EXPECT_EQ(second->getValue(Date(1992, 2, 1)), 20.0);
    // No July row exists, so July keeps 0.
    EXPECT_EQ(second->getValue(Date(1992, 7, 1)), 0.0);  // no July row: not written
}

// 2013 fills in time order: rows run out before the dates do.
class DemandLoader2013Test : public DemandLoaderTest<Gen2013> {};

TEST_F(DemandLoader2013Test, RowsFillDatesInOrderUntilTheyRunOut) {
    std::vector<std::string> statements = {Gen2013::demandRow("13", "Treze", "500000", "9300000")};
    for (int k = 1; k <= 24; ++k) statements.push_back(Gen2013::demandSerieRow("13", 1, std::to_string(k)));
    for (int k = 1; k <= 24; ++k) statements.push_back(Gen2013::demandSerieRow("13", 2, std::to_string(100 + k)));
    makeProject(2013, statements);
    // 24 rows per state against 36 monthly dates from January 2000 to December 2002.
    loadDemands({13}, monthlyDates(1, 2000, 12, 2002), {0.5, 1.0});
    const std::shared_ptr<Serie> water = scenario->getElement(13)->getSerie(SerieType::WaterDemand);
    // The 24th date, December 2001, takes the last row; from January 2002 on no rows are left and
    // the dates stay 0.
    EXPECT_EQ(water->getValue(Date(2001, 12, 1)), 24.0);
    EXPECT_EQ(water->getValue(Date(2002, 1, 1)), 0.0);
    const std::shared_ptr<Serie> second = settings(13)->getPrioritySeries()[1].second;
    // State 2 follows the same order: 101 in the first month, 124 in the 24th.
    EXPECT_EQ(second->getValue(Date(2000, 1, 1)), 101.0);
    EXPECT_EQ(second->getValue(Date(2001, 12, 1)), 124.0);
    EXPECT_EQ(second->getValue(Date(2002, 1, 1)), 0.0);
}
}  // namespace
