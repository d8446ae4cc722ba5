#include <gtest/gtest.h>

#include <atomic>

#include "platform/sim/SimDesktop.h"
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
        EXPECT_EQ(report.assistantCounters.gamesPlayed, 1) << name;
        EXPECT_EQ(report.games[0].assistantScore, report.games[0].table.score) << name;
        EXPECT_EQ(report.assistantCounters.ShownTokens(), report.tableCounters.ShownTokens())
            << name;
        EXPECT_EQ(report.assistantCounters.bestTokens, report.tableCounters.bestTokens) << name;
        EXPECT_GT(report.games[0].table.cardsCleared, 0) << name;
        EXPECT_EQ(report.games[0].table.layout, layout);
    }
}

// A browser on a laptop's display draws the page at 125 % or 150 %, and rounds the pixels
// centred on the edge of two blocks either way; the assistant finds the game at that scale,
// reads it as at 100 % and clicks the middle of the scaled cards.
TEST(AutoPlaySession, PlaysAPageDrawnAtTheCommonScales) {
    const PageScale scales[] = {{5, 4, 2, 6}, {3, 2, 0, 2}};
    for (const PageScale& scale : scales) {
        AutoPlayOptions options;
        options.games = 2;
        options.seed = 11;
        options.scale = scale;
        const AutoPlayReport report = RunAutoPlay(options);
        const std::string name = std::to_string(scale.Percent()) + " %";
        ASSERT_EQ(report.games.size(), 2u) << name << ": " << RunEndName(report.end);
        EXPECT_FALSE(report.stuck) << name;
        EXPECT_EQ(report.clicksOutside, 0) << name;
        for (const AutoPlayGame& game : report.games) {
            EXPECT_EQ(game.assistantScore, game.table.score) << name;
            EXPECT_GT(game.table.cardsCleared, 0) << name;
        }
        EXPECT_EQ(report.assistantCounters.ShownTokens(), report.tableCounters.ShownTokens())
            << name;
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

// A simulated screen without the game: whatever windows the case puts there.
class NoGameTarget final : public AutoPlayTarget {
  public:
    SimDesktop desktop;
    std::atomic<bool> stop{false};

    Desktop& GetDesktop() override { return desktop; }
    WindowId AssistantWindow() const override { return NoWindow; }
    std::optional<std::vector<FinishedGame>> FinishedGames() override {
        return std::vector<FinishedGame>{};
    }
    void WaitForWindow(std::uint32_t milliseconds) override { desktop.AdvanceTime(milliseconds); }
    void WatchGameWindow(std::function<WindowId()>) override {}
    std::int32_t ClicksOutside() const override {
        return static_cast<std::int32_t>(desktop.ButtonPressesOutside(NoWindow));
    }
    bool StopRequested() const override { return stop; }
};

// A run that never finds the game ends by saying so once its search time is over, or when
// the user stops it, and clicks nothing meanwhile.
TEST(AutoPlaySession, ARunThatNeverFindsTheGameSaysSo) {
    struct Case {
        const char* name;
        std::vector<SimWindowSetup> windows;
        bool stop;
    };
    const Case cases[] = {
        {"no window could hold it",
         {{"", "Frame", {0, 0, 800, 600}},
          {"Terminal", "XTerm", {0, 0, 300, 200}},
          {"Mail", "MailClient", {0, 0, 900, 700}, true, true}},
         false},
        {"a window that could, without the game in it",
         {{"Terminal", "XTerm", {20, 20, 820, 620}}},
         false},
        {"stopped while looking", {}, true},
        {"stopped while looking into a window without the game",
         {{"Terminal", "XTerm", {20, 20, 820, 620}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoGameTarget target;
        for (const SimWindowSetup& window : c.windows) {
            target.desktop.AddWindow(window);
        }
        target.stop = c.stop;
        AutoPlayOptions options;
        options.games = 1;
        const std::uint32_t start = target.desktop.TickCount();
        const AutoPlayReport report = RunAutoPlayOn(target, options);

        EXPECT_EQ(report.end, RunEnd::NoGameFound) << RunEndName(report.end);
        EXPECT_STREQ(RunEndName(report.end), "no game window found");
        EXPECT_EQ(report.interrupted, c.stop);
        EXPECT_TRUE(report.games.empty());
        EXPECT_FALSE(report.stuck);
        EXPECT_EQ(report.cycles, 0);
        EXPECT_EQ(report.assistantCounters.gamesPlayed, 0);
        EXPECT_TRUE(target.desktop.InputLog().empty());
        if (!c.stop) {
            EXPECT_GE(target.desktop.TickCount() - start, options.gameSearchMs);
        }
    }
}

}  // namespace
}  // namespace tarnwick
