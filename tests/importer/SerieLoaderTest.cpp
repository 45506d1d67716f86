/*
 * Tests how series values are filled from legacy project tables. The first suite records every
 * write that fillByMonth and fillInOrder make over an interval, as date and row-index pairs, and
 * checks their number and a sample of them. The fixture suite builds a 2010 or 2013 project, runs
 * the matching SerieProjectManager::load for the target-volume series of reservoirs 1 to 3, then
 * reads back values, intervals and the query log. The last tests cover failures: an unconvertible
 * value, an element without that series type and a query result row with too few fields.
 */
#include "importer/SerieFill.h"
#include "importer/gen2010/SerieProjectManager.h"
#include "importer/gen2013/SerieProjectManager.h"

#include "tests/importer/support/LegacyProjectTest.h"
#include "tests/support/ExpectError.h"

#include <Serie.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {
using namespace kovatest;
using Writes = std::vector<std::pair<Date, std::size_t>>;

// Captures the writer's calls in the order made; by the cases below, ByMonth gives each date the
// row of its month minus one, so July 2000 gets index 6, while InOrder gives the i-th date row i.
Writes walk(FillRule rule, const Interval& interval, std::size_t count) {
    Writes writes;
    const DateValueWriter record = [&](const Date& date, std::size_t i) { writes.emplace_back(date, i); };
    if (rule == FillRule::ByMonth) fillByMonth(interval, count, record);
    else fillInOrder(interval, count, record);
    return writes;
}

struct FillCase {
    std::string name;
    FillRule rule;
    Interval interval;
    std::size_t count;
    // Total number of writes, checked before the samples.
    std::size_t writeCount;
    Writes someWrites;  // each of these is among the writes
};

class FillRules : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRules, WriteTheDatesTheRuleGives) {
    const FillCase& c = GetParam();
    const Writes writes = walk(c.rule, c.interval, c.count);
    EXPECT_EQ(writes.size(), c.writeCount);
    // Only membership is checked, so the samples need not be listed in write order.
    for (const auto& expected : c.someWrites)
        EXPECT_NE(std::find(writes.begin(), writes.end(), expected), writes.end()) << expected.first << " " << expected.second;
}

const Interval julyToJune = monthlyDates(7, 2000, 6, 2002);  // 24 dates

// Counts follow from the rules: ByMonth with 5 rows writes only January to May, which occur twice
// in the interval, so 10; InOrder stops at the shorter of rows and dates, so 30 rows give 24
// writes and 10 rows give 10; an interval that starts after its end gives none.
INSTANTIATE_TEST_SUITE_P(Cases, FillRules,
    ::testing::ValuesIn(std::vector<FillCase>{
        {"byMonthTwelveRowsFromJuly", FillRule::ByMonth, julyToJune, 12, 24,
         {{Date(2000, 7, 1), 6}, {Date(2000, 12, 1), 11}, {Date(2001, 1, 1), 0}, {Date(2002, 6, 1), 5}}},
        {"byMonthFiveRowsSkipJuneToDecember", FillRule::ByMonth, julyToJune, 5, 10,
         {{Date(2001, 1, 1), 0}, {Date(2001, 5, 1), 4}, {Date(2002, 5, 1), 4}}},
        {"byMonthRowsAfterTwelfthUnused", FillRule::ByMonth, julyToJune, 14, 24, {{Date(2001, 12, 1), 11}}},
        {"inOrderMoreRowsThanDates", FillRule::InOrder, julyToJune, 30, 24, {{Date(2000, 7, 1), 0}, {Date(2002, 6, 1), 23}}},
        {"inOrderFewerRowsThanDates", FillRule::InOrder, julyToJune, 10, 10, {{Date(2001, 4, 1), 9}}},
        {"byMonthEmptyInterval", FillRule::ByMonth, monthlyDates(2, 2000, 1, 2000), 12, 0, {}},
        {"inOrderEmptyInterval", FillRule::InOrder, monthlyDates(2, 2000, 1, 2000), 12, 0, {}},
    }),
    [](const auto& info) { return info.param.name; });

class SerieLoaderTest : public LegacyProjectTest {
protected:
    // The target-volume series of element id, the series both loads below fill.
    std::shared_ptr<Serie> target(unsigned int id) const { return elements.at(id)->getSerie(SerieType::TargetVolume); }

    // The loader is given the table, its element and value columns and a condition that keeps
    // hydrological state 1 only.
    void load2010(const Interval& interval) {
        Brenmoor2010::SerieProjectManager::load(SerieType::TargetVolume, interval, "ResVmetaEH", elements, "Res", "Oprr",
                                                "where EstHidr = 1");
    }
    void load2013(const Interval& interval) {
        Brenmoor2013::SerieProjectManager::load(SerieType::TargetVolume, interval, "BrnResVmetaSC", elements,
                                                "where EstHidr = 1");
    }

    Elements elements = makeElements(ElementType::Reservoir, {1, 2, 3});
};

// Columns are element id, state, month and value; the value is pasted as written, so a quoted text
// makes a row that cannot convert.
std::string monthRow(int id, int state, int month, const std::string& value) {
    return "INSERT INTO ResVmetaEH VALUES (" + std::to_string(id) + ", " + std::to_string(state) + ", " +
           std::to_string(month) + ", " + value + ");";
}

TEST_F(SerieLoaderTest, MonthIndexedRowsOfTheFirstState) {
    std::vector<std::string> rows;
    // Month m holds m.5, so July must read 7.5 if rows are matched by month rather than taken in
    // order.
    for (int month = 1; month <= 12; ++month) rows.push_back(monthRow(1, 1, month, std::to_string(month) + ".5"));
    // Same element in state 2, left out by the EstHidr condition of the query.
    rows.push_back(monthRow(1, 2, 1, "99.0"));
    rows.push_back(monthRow(7, 1, 1, "77.0"));  // not one of the loader's elements
    makeProject(2010, rows);
    const Interval interval = monthlyDates(7, 2000, 6, 2002);
    load2010(interval);
    EXPECT_EQ(target(1)->getValue(Date(2000, 7, 1)), 7.5);
    EXPECT_EQ(target(1)->getValue(Date(2001, 1, 1)), 1.5);
    EXPECT_EQ(target(1)->getValue(Date(2002, 6, 1)), 6.5);
    // An element that had rows gets the loaded interval as its own.
    EXPECT_EQ(target(1)->getInterval(), interval);
    EXPECT_EQ(target(2)->getInterval(), Interval());  // no rows: untouched
    EXPECT_EQ(queryLog(), std::vector<std::string>{"1 select Res, Oprr from ResVmetaEH where EstHidr = 1"});
}

TEST_F(SerieLoaderTest, InOrderRowsUntilTheyRunOut) {
    // Element 2 has two state-1 rows; its state-2 row is left out by the query.
    makeProject(2013, {"INSERT INTO BrnResVmetaSC VALUES (2, 1, '2000-01-01', 0.5), (2, 1, '2000-02-01', 0.6), "
                       "(2, 2, '2000-01-01', 0.9);"});
    const Interval interval = monthlyDates(1, 2000, 12, 2000);
    // A value set before the load shows which dates the loader leaves alone.
    target(2)->setValue(Date(2000, 3, 1), 0.25);
    load2013(interval);
    EXPECT_EQ(target(2)->getValue(Date(2000, 1, 1)), 0.5);
    EXPECT_EQ(target(2)->getValue(Date(2000, 2, 1)), 0.6);
    EXPECT_EQ(target(2)->getValue(Date(2000, 3, 1)), 0.25);  // past the rows: as it was
    EXPECT_EQ(target(2)->getInterval(), interval);
    EXPECT_EQ(queryLog(), std::vector<std::string>{"1 select NumPto, Valor from BrnResVmetaSC where EstHidr = 1"});
}

TEST_F(SerieLoaderTest, NoRowsLeaveEverySeriesUntouched) {
    makeProject(2013, {});
    load2013(monthlyDates(1, 2000, 12, 2000));
    // Without rows the load does not even set the interval.
    for (unsigned int id : {1u, 2u, 3u}) EXPECT_EQ(target(id)->getInterval(), Interval());
}

TEST_F(SerieLoaderTest, EmptyIntervalWritesNothingButSetsIt) {
    makeProject(2013, {"INSERT INTO BrnResVmetaSC VALUES (1, 1, '2000-01-01', 0.5);"});
    const Interval empty = monthlyDates(2, 2000, 1, 2000);
    load2013(empty);
    EXPECT_EQ(target(1)->getInterval(), empty);
    // Nothing is written, so the start date reads 0.0.
    EXPECT_EQ(target(1)->getValue(Date(2000, 2, 1)), 0.0);
}

// Every row of an element is converted before its first value is written.
TEST_F(SerieLoaderTest, BadValueStopsWithStodAfterSmallerIds) {
    // Element 1 is loaded first and fully; element 2 has 13 good rows and then a text value, and
    // although a month fill would never use a fourteenth row, its conversion still throws.
    std::vector<std::string> rows = {monthRow(1, 1, 1, "0.5")};
    for (int month = 1; month <= 13; ++month) rows.push_back(monthRow(2, 1, month, "0.25"));
    rows.push_back(monthRow(2, 1, 14, "'x'"));
    makeProject(2010, rows);
    expectError<std::invalid_argument>([&] { load2010(monthlyDates(1, 2000, 12, 2000)); }, "stod");
    EXPECT_EQ(target(1)->getValue(Date(2000, 1, 1)), 0.5);
    EXPECT_EQ(target(2)->getValue(Date(2000, 1, 1)), 0.0);
}

TEST_F(SerieLoaderTest, TypeMissingFromTheElementThrows) {
    makeProject(2013, {"INSERT INTO BrnResVmetaSC VALUES (21, 1, '2000-01-01', 0.5);"});
    // A junction has no target-volume series, so its lookup throws with the series type message.
    elements = makeElements(ElementType::Junction, {21});
    expectError<std::invalid_argument>([&] { load2013(monthlyDates(1, 2000, 12, 2000)); }, "Invalid serie type!");
}

TEST_F(SerieLoaderTest, RowWithoutValueNamesTheOperation) {
    // The session makes this script the query program; it writes a one-field result, so every row
    // the loaders read lacks its value column.
    ImportSession session("x.mdb", writeShellProgram("answer", "echo '1' > query-result.txt\n"));
    const Interval year = monthlyDates(1, 2000, 12, 2000);
    const std::vector<std::pair<std::function<void ()>, std::string>> loads = {
        {[&] { load2013(year); }, "SerieProjectManager::load: row too short"},
        {[&] { load2010(year); }, "SerieProjectManager::load: row too short"},
        {[&] { Brenmoor2010::SerieProjectManager::loadNatFlow(year, elements); }, "SerieProjectManager::loadNatFlow: row too short"},
    };
    // Each loader must raise out_of_range with a message naming its own operation.
    for (const auto& [load, message] : loads) expectError<std::out_of_range>(load, message);
}
}  // namespace
