#include <gtest/gtest.h>

#include <string>

#include "notify/TickerRun.h"
#include "notify/TickerText.h"

namespace tarnwick {
namespace {

constexpr const char* AllDay = "1/1/2020 12:00 AM\n1/1/2020 11:59 PM\n";

// The items meant for this program show while the run is below their duration, counted by
// the rebuilds; the run ends when none is left.
TEST(TickerRunTest, ItemsShowForTheirDurationThenTheRunEnds) {
    const std::int64_t noon = WallClockSeconds({2020, 1, 1, 12, 0});
    const std::string file = std::string(AllDay) + "2\nALL\nfirst\n" + AllDay +
                             "1\nPOGO\nsecond\n" + AllDay + "9\nOTHER\nnot ours\n";
    TickerRun run;
    ASSERT_TRUE(run.Start(file, noon));
    EXPECT_EQ(run.Text(), "first ... second");
    // The first rebuild, a period after the start, still counts as second 0.
    EXPECT_TRUE(run.Rebuild(noon));
    EXPECT_EQ(run.Text(), "first ... second");
    EXPECT_TRUE(run.Rebuild(noon));
    EXPECT_EQ(run.Text(), "first");
    EXPECT_FALSE(run.Rebuild(noon));
    EXPECT_EQ(run.Text(), "");
}

TEST(TickerRunTest, AFileWithoutItemsStartsNothingAndOneOutOfItsPeriodShowsNothing) {
    const std::int64_t noon = WallClockSeconds({2020, 1, 1, 12, 0});
    TickerRun run;
    EXPECT_FALSE(run.Start("", noon));
    // Items that do not apply now start a run with nothing to show; its first rebuild ends it.
    ASSERT_TRUE(
        run.Start(std::string(AllDay) + "5\nALL\nnews\n", WallClockSeconds({2021, 6, 1, 12, 0})));
    EXPECT_EQ(run.Text(), "");
    EXPECT_FALSE(run.Rebuild(WallClockSeconds({2021, 6, 1, 12, 0})));
}

}  // namespace
}  // namespace tarnwick
