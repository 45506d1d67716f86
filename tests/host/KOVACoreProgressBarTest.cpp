/*
 * Tests that update advances the bar by one, reports value and total to the callback, and returns
 * the callback's answer.
 */
#include <KOVACoreProgressBar.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
TEST(KOVACoreProgressBarTest, UpdateAdvancesAndAnswersWhatTheCallbackSays) {
    std::vector<std::pair<long, long>> calls;
    KOVACoreProgressBar bar(0, 3, [&calls](long value, long total) {
        calls.emplace_back(value, total);
        return value < 2;
    });
    EXPECT_TRUE(bar.update());
    // A false answer does not stop later calls: the bar still advances to 3 and the callback still
    // runs.
    EXPECT_FALSE(bar.update());
    EXPECT_FALSE(bar.update());
    EXPECT_EQ(calls, (std::vector<std::pair<long, long>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(bar.getValue(), 3);
}

TEST(KOVACoreProgressBarTest, EmptyCallbackNeverStops) {
    KOVACoreProgressBar bar(0, 1, nullptr);
    // With a null callback, update answers true each time, and the value may pass the total: 2 of
    // 1.
    EXPECT_TRUE(bar.update());
    EXPECT_TRUE(bar.update());
    EXPECT_EQ(bar.getValue(), 2);
}

TEST(KOVACoreProgressBarTest, CancelExceptionNamesTheBar) {
    try {
        throw KOVACoreProgressBar::ProgressCancelException();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "KovaCoreProgressBar canceled");
    }
}
}  // namespace
