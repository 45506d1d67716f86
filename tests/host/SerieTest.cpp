/*
 * Tests that a Serie answers zero for dates never written, keeps its values through interval
 * changes, and fills either its own interval or a given one.
 */
#include <Serie.h>

#include <gtest/gtest.h>

namespace {
const EnumPeriodicity monthly(1, "Mensal", "%m/%Y");

class SerieTest : public ::testing::Test {
protected:
    const Interval year1990{Date(1990, 1, 1), Date(1990, 12, 1), monthly};
    Serie serie{Interval(), WaterDemand(), M3S()};
};

TEST_F(SerieTest, ReadsZeroAtADateNeverWritten) {
    serie.setValue(Date(1990, 1, 1), 4.5);
    EXPECT_EQ(serie.getValue(Date(1990, 1, 1)), 4.5);
    EXPECT_EQ(serie.getValue(Date(1990, 2, 1)), 0.0);
}

TEST_F(SerieTest, KeepsWrittenValuesAcrossSetInterval) {
    serie.setValue(Date(1990, 3, 1), 7.0);
    serie.setInterval(year1990);
    EXPECT_EQ(serie.getInterval(), year1990);
    EXPECT_EQ(serie.getValue(Date(1990, 3, 1)), 7.0);
    serie.setInterval(Interval());
    // Setting the interval back to the default does not drop stored values.
    EXPECT_EQ(serie.getValue(Date(1990, 3, 1)), 7.0);
}

TEST_F(SerieTest, FillWritesEveryDateOfItsOwnInterval) {
    serie.setInterval(year1990);
    serie.fill(1.0);
    // fill writes only the monthly steps from begin to end, the first of each month in 1990;
    // January 15 and January 1991 stay zero.
    for (unsigned char month = 1; month <= 12; ++month) EXPECT_EQ(serie.getValue(Date(1990, month, 1)), 1.0);
    EXPECT_EQ(serie.getValue(Date(1991, 1, 1)), 0.0);
    EXPECT_EQ(serie.getValue(Date(1990, 1, 15)), 0.0);
}

TEST_F(SerieTest, FillOverAnIntervalLeavesItsOwnInterval) {
    serie.fill(22.0, year1990);
    // fill with an interval writes that interval's steps but leaves the serie's own interval at
    // its default.
    EXPECT_EQ(serie.getInterval(), Interval());
    EXPECT_EQ(serie.getValue(Date(1990, 1, 1)), 22.0);
    EXPECT_EQ(serie.getValue(Date(1990, 12, 1)), 22.0);
}

TEST_F(SerieTest, KeepsItsTypeAndUnit) {
    EXPECT_EQ(serie.getSerieType().getCode(), SerieType::WaterDemand);
    EXPECT_EQ(serie.getSerieType().getName(), "Demanda");
    EXPECT_EQ(serie.getUnit().getName(), "m³/s");
}
}  // namespace
