/*
 * Tests Date parsing, construction, day arithmetic and ordering, together with Calendar's monthly
 * step. Parsing is checked against a format string with valid dates, leap-year edges, and text
 * that must be refused as a whole. Calendar::incInterval is tested on its own, as the count of
 * days to the same day of the next month, and as the step of a loop walking an Interval from begin
 * to end.
 */
#include <Calendar.h>
#include <Date.h>
#include <Interval.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
const EnumPeriodicity monthly(1, "Mensal", "%m/%Y");

struct ReadCase {
    std::string name;
    std::string text;
    Date expected;
};

class DateFromString : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DateFromString, ReadsRealDates) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(Date::fromString(c.text, "%d/%m/%Y"), c.expected);
}

// 2000 and 1996 are leap years under the Gregorian rule: 2000 is divisible by 400, and 1996 by 4
// but not by 100. Single-digit day and month fields are accepted.
INSTANTIATE_TEST_SUITE_P(Cases, DateFromString,
    ::testing::ValuesIn(std::vector<ReadCase>{
        {"padded", "15/03/1990", Date(1990, 3, 15)},
        {"unpadded", "1/2/2000", Date(2000, 2, 1)},
        {"leapDay", "29/02/2000", Date(2000, 2, 29)},
        {"leapDayOfDivisibleBy4", "29/02/1996", Date(1996, 2, 29)},
        {"lastDayOfYear", "31/12/1999", Date(1999, 12, 31)},
    }),
    [](const auto& info) { return info.param.name; });

struct BadTextCase {
    std::string name;
    std::string text;
};

class DateFromStringRejects : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(DateFromStringRejects, ThrowsInvalidArgument) {
    EXPECT_THROW(Date::fromString(GetParam().text, "%d/%m/%Y"), std::invalid_argument);
}

// Parsing must match the whole text exactly, so a blank before, a time after, another separator, a
// three-digit day or a missing year each fail. 1900 is not a leap year, being divisible by 100 but
// not by 400.
INSTANTIATE_TEST_SUITE_P(Cases, DateFromStringRejects,
    ::testing::ValuesIn(std::vector<BadTextCase>{
        {"empty", ""},
        {"notADate", "abc"},
        {"dayZero", "00/03/1990"},
        {"april31", "31/04/1990"},
        {"feb29OfCommonYear", "29/02/1900"},
        {"month13", "01/13/1990"},
        {"yearZero", "01/01/0000"},
        {"followedByTime", "15/03/1990 08:30"},
        {"leadingBlank", " 15/03/1990"},
        {"wrongSeparator", "15-03-1990"},
        {"missingYear", "15/03/"},
        {"threeDigitDay", "015/03/1990"},
    }),
    [](const auto& info) { return info.param.name; });

TEST(DateFromStringFormat, FollowsTheFormatGiven) {
    EXPECT_EQ(Date::fromString("1990-03-15", "%Y-%m-%d"), Date(1990, 3, 15));
    // %b expects a month name, so the numeric month 03 does not match.
    EXPECT_THROW(Date::fromString("15/03/1990", "%d/%b/%Y"), std::invalid_argument);
}

TEST(DateConstruction, RejectsDatesThatDoNotExist) {
    EXPECT_THROW(Date(2001, 2, 29), std::invalid_argument);
    EXPECT_THROW(Date(2000, 0, 1), std::invalid_argument);
    Date date(2000, 1, 31);
    EXPECT_THROW(date.setDay(31, 6, 2000), std::invalid_argument);
    // The failed setDay leaves the date untouched rather than half-changed.
    EXPECT_EQ(date, Date(2000, 1, 31));
}

struct StepCase {
    std::string name;
    Date from;
    int days;
    Date expected;
};

class DateStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(DateStep, CrossesMonthAndYearEnds) {
    const StepCase& c = GetParam();
    Date date = c.from;
    date += c.days;
    EXPECT_EQ(date, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateStep,
    ::testing::ValuesIn(std::vector<StepCase>{
        {"intoLeapDay", Date(2000, 2, 28), 1, Date(2000, 2, 29)},
        {"pastLeapDay", Date(2000, 2, 29), 1, Date(2000, 3, 1)},
        {"commonFebruary", Date(1900, 2, 28), 1, Date(1900, 3, 1)},
        {"yearEnd", Date(1999, 12, 31), 1, Date(2000, 1, 1)},
        {"backOverMonthEnd", Date(2020, 3, 1), -1, Date(2020, 2, 29)},
        {"backOverYearEnd", Date(2020, 1, 1), -1, Date(2019, 12, 31)},
        {"leapYearLong", Date(2000, 1, 1), 366, Date(2001, 1, 1)},
        {"commonYearLong", Date(2001, 1, 1), 365, Date(2002, 1, 1)},
    }),
    [](const auto& info) { return info.param.name; });

TEST(DateDecrement, StepsOneDayBack) {
    Date date(2020, 3, 1);
    EXPECT_EQ(--date, Date(2020, 2, 29));
    // Postfix returns the value from before the step: the prefix call moved March 1 to February
    // 29, so this call returns February 29 and leaves February 28.
    EXPECT_EQ(date--, Date(2020, 2, 29));
    EXPECT_EQ(date, Date(2020, 2, 28));
}

TEST(DateSetYear, MovesLeapDayToTheLastDayOfFebruary) {
    Date leap(2000, 2, 29);
    leap.setYear(2001);
    // 2001 has no February 29, so the day is clamped to 28; other dates keep their day and month.
    EXPECT_EQ(leap, Date(2001, 2, 28));
    Date plain(1990, 3, 1);
    plain.setYear(2020);
    EXPECT_EQ(plain, Date(2020, 3, 1));
}

TEST(DateOrder, ComparesYearThenMonthThenDay) {
    EXPECT_LT(Date(1990, 12, 31), Date(1991, 1, 1));
    EXPECT_LT(Date(1991, 1, 31), Date(1991, 2, 1));
    EXPECT_LE(Date(1991, 2, 1), Date(1991, 2, 1));
    EXPECT_FALSE(Date(1991, 2, 2) <= Date(1991, 2, 1));
}

struct MonthStepCase {
    std::string name;
    Date from;
    int days;
};

class CalendarMonthlyStep : public ::testing::TestWithParam<MonthStepCase> {};

TEST_P(CalendarMonthlyStep, ReachesTheSameDayOfTheNextMonth) {
    const MonthStepCase& c = GetParam();
    // The Interval spans only c.from and carries the monthly periodicity; the result is the number
    // of days to add to c.from.
    EXPECT_EQ(Calendar::incInterval(c.from, Interval(c.from, c.from, monthly)), c.days);
}

// January 15 plus 31 days gives February 15. January 31 plus 28 days lands on February 28, 1990,
// the last day of the shorter month.
INSTANTIATE_TEST_SUITE_P(Cases, CalendarMonthlyStep,
    ::testing::ValuesIn(std::vector<MonthStepCase>{
        {"january", Date(1990, 1, 1), 31},
        {"leapFebruary", Date(2000, 2, 1), 29},
        {"commonFebruary", Date(1900, 2, 1), 28},
        {"april", Date(1990, 4, 1), 30},
        {"december", Date(1990, 12, 1), 31},
        {"midMonth", Date(1990, 1, 15), 31},
        {"lastDayIntoShorterMonth", Date(1990, 1, 31), 28},
    }),
    [](const auto& info) { return info.param.name; });

TEST(CalendarMonthlyWalk, VisitsTheFirstDayOfEveryMonth) {
    const Interval interval(Date(1991, 11, 1), Date(1992, 3, 1), monthly);
    std::vector<Date> visited;
    // Each pass adds the step for the current date, so the walk crosses February 1992 (29 days) to
    // reach March 1, then steps past the end and stops.
    for (Date date = interval.getBegin(); date <= interval.getEnd(); date += Calendar::incInterval(date, interval)) {
        visited.push_back(date);
    }
    EXPECT_EQ(visited, (std::vector<Date>{Date(1991, 11, 1), Date(1991, 12, 1), Date(1992, 1, 1),
                                          Date(1992, 2, 1), Date(1992, 3, 1)}));
}

TEST(CalendarOtherPeriodicity, IsRefused) {
    const Interval daily(Date(1990, 1, 1), Date(1990, 2, 1), EnumPeriodicity(0, "Diária", "%d/%m/%Y"));
    // A periodicity other than monthly, here the daily one, makes incInterval throw.
    EXPECT_THROW(Calendar::incInterval(Date(1990, 1, 1), daily), std::invalid_argument);
}
}  // namespace
