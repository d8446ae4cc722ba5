#include <gtest/gtest.h>

#include "practice/AutoPlaySession.h"

namespace tarnwick {
namespace {

// The assistant plays the practice table end to end: it finds the window among others,
// reads every screen, clicks only inside the game, and counts what the table counts.
TEST(AutoPlaySession, PlaysEveryLayoutAndKeepsTheTablesCount) {
    for (TableLayout layout : AllTableLayouts) {
        AutoPlayOptions options;
        options.games = 1;
        options.seed = 40;
        options.layout = layout;
        const AutoPlayReport report = RunAutoPlay(options);
        const std::string name(TableLayoutName(layout));
        ASSERT_EQ(report.games.size(), 1u) << name << ": " << RunEndName(report.end);
        EXPECT_FALSE(report.stuck) << name;
        EXPECT_EQ(report.clicksOutside, 0) << name;
        EXPECT_EQ(report.assistantGames, 1) << name;
        EXPECT_EQ(report.games[0].assistantScore, report.games[0].table.score) << name;
        EXPECT_EQ(report.assistantTokens, report.tableTokens) << name;
        EXPECT_EQ(report.assistantBest, report.tableBest) << name;
        EXPECT_GT(report.games[0].table.cardsCleared, 0) << name;
        EXPECT_EQ(report.games[0].table.layout, layout);
    }
}

TEST(AutoPlaySession, SameOptionsPlayTheSameGames) {
    AutoPlayOptions options;
    options.games = 1;
    options.seed = 7;
    options.jitter = 4;
    const AutoPlayReport first = RunAutoPlay(options);
    const AutoPlayReport second = RunAutoPlay(options);
    ASSERT_EQ(first.games.size(), 1u);
    ASSERT_EQ(second.games.size(), 1u);
    for (std::size_t i = 0; i < first.games.size(); ++i) {
        const FinishedGame& a = first.games[i].table;
        const FinishedGame& b = second.games[i].table;
        EXPECT_EQ(a.seed, b.seed);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.cardsCleared, b.cardsCleared);
        EXPECT_EQ(a.actions, b.actions);
        EXPECT_EQ(a.endTick, b.endTick);
        EXPECT_EQ(first.games[i].hints, second.games[i].hints);
    }
    EXPECT_EQ(first.cycles, second.cycles);
    EXPECT_EQ(first.virtualMs, second.virtualMs);
}

}  // namespace
}  // namespace tarnwick
