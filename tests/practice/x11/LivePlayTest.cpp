/*
 * Lets the assistant play the practice table through a real X display: a private server is
 * started, the table opens its own window there, and the run reads the picture and clicks. The
 * test thread runs the assistant while the table paints and takes clicks on a thread of its own;
 * two tests add a third thread that acts as the user. The display has to be started first, since
 * the table and the desktop both connect to it by name.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "platform/x11/X11Desktop.h"
#include "platform/x11/XvfbServer.h"
#include "practice/AutoPlaySession.h"
#include "practice/DisplayTarget.h"
#include "tests/platform/x11/XcbTestClient.h"
#include "tests/practice/x11/XcbTableHost.h"
#include "tests/support/SkipUnlessCi.h"

namespace tarnwick::test {
namespace {

// The table's clock runs this much faster than the assistant's, so a game takes seconds.
constexpr int SpeedUp = 8;

class LivePlayTest : public testing::Test {
  protected:
    void StartDisplay(bool withManager) {
        Expected<std::unique_ptr<XvfbServer>> started = XvfbServer::Start("1920x1080x24");
        if (!started) {
            TARNWICK_SKIP_UNLESS_CI("no private X server: " << started.ErrorText());
        }
        server = std::move(started).Value();
        if (withManager) {
            if (const Expected<void> managed =
                    server->StartWindowManager({"openbox", "--sm-disable"});
                !managed) {
                TARNWICK_SKIP_UNLESS_CI("no window manager: " << managed.ErrorText());
            }
        }
        Expected<std::unique_ptr<X11Desktop>> opened = X11Desktop::Open({server->Display(), true});
        ASSERT_TRUE(opened) << opened.ErrorText();
        desktop = std::move(opened).Value();
    }

    AutoPlayReport Play(std::int32_t games,
                        const std::function<void(const AutoPlayGame&)>& onGame = {}) {
        DisplayTarget target(*desktop, std::nullopt, [this] { return stop.load(); });
        AutoPlayOptions options;
        options.games = games;
        options.speedMs = 30;
        return RunAutoPlayOn(target, options, onGame);
    }

    // Declared before the desktop so that it is destroyed after it, while the desktop's display
    // still runs.
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<X11Desktop> desktop;
    // Set by a user thread and polled by the target during the run, hence atomic.
    std::atomic<bool> stop{false};
};

// Plain buttons are played in the next test; here the user is left-handed.
TEST_F(LivePlayTest, PlaysTheTableInARealWindowWithSwappedButtons) {
    StartDisplay(false);
    XcbTestClient user(server->Display());
    // X reports button numbers after this mapping, so the table sees a left click only if the
    // button now mapped to 1 was pressed.
    user.SwapButtons(true);
    TableSettings settings;
    settings.seed = 12;
    XcbTableHost table(server->Display(), settings, SpeedUp);
    const AutoPlayReport report = Play(1);
    const std::vector<FinishedGame> finished = table.Finish();

    // The sizes are asserted before the first entries are read below.
    ASSERT_EQ(report.games.size(), 1u) << RunEndName(report.end);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(report.games[0].assistantScore, finished[0].score);
    EXPECT_FALSE(report.games[0].tableRecorded);
    EXPECT_EQ(report.clicksOutside, 0);
    EXPECT_FALSE(report.stuck);
    EXPECT_EQ(report.assistantCounters.gamesPlayed, 1);
}

TEST_F(LivePlayTest, FollowsAMovedWindowUnderAManagerAndEndsWhenTheTableCloses) {
    StartDisplay(true);
    TableSettings settings;
    settings.seed = 21;
    XcbTableHost table(server->Display(), settings, SpeedUp);
    std::atomic<bool> closed{false};
    std::atomic<int> pressesBeforeMove{0};
    // A few presses into the first game, the table moves; after the first game it closes.
    std::thread user([&] {
        // The closed flag also ends this wait, so that the join below returns even if the first
        // game ends before four presses.
        while (table.Presses() < 4 && !closed) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pressesBeforeMove = table.Presses();
        table.Move({400, 200});
    });
    const AutoPlayReport report = Play(3, [&](const AutoPlayGame&) {
        // The exchange lets only the first reported game close the table, even if another report
        // follows.
        if (!closed.exchange(true)) {
            table.Close();
        }
    });
    user.join();
    const std::vector<FinishedGame> finished = table.Finish();

    ASSERT_GE(report.games.size(), 1u);
    // Three games were asked for; fewer shows that the closed window ended the run, not the count.
    EXPECT_LT(report.games.size(), 3u);
    EXPECT_EQ(report.games[0].assistantScore, finished[0].score);
    EXPECT_EQ(report.end, RunEnd::WindowGone);
    // The first game was played to its end after the move, every score as the table's. (No
    // check of clicks outside here: one may leave just as the window closes under it.)
    EXPECT_GT(table.Presses(), pressesBeforeMove.load());
    EXPECT_TRUE(desktop->Failure().empty());
}

TEST_F(LivePlayTest, AStopRequestEndsTheRunBetweenClicks) {
    StartDisplay(false);
    XcbTableHost table(server->Display(), TableSettings{}, SpeedUp);
    std::thread user([&] {
        while (table.Presses() < 3) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Three presses are too few to finish a game, so the report below holds none.
        stop = true;
    });
    const AutoPlayReport report = Play(5);
    user.join();
    EXPECT_TRUE(report.interrupted);
    EXPECT_TRUE(report.games.empty());
    EXPECT_FALSE(desktop->IsPrimaryButtonHeld()) << "no press is left without its release";
}

}  // namespace
}  // namespace tarnwick::test
