#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "assistant/RunWatch.h"
#include "platform/ForwardingDesktop.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/Reading.h"

namespace tarnwick {
namespace {

class RunWatchTest : public testing::Test {
  public:
    RunWatchTest() {
        game = desktop.AddWindow({"Golf", "Chrome_WidgetWin_1", {0, 0, 900, 700}});
        board->lastGameWindow = game;
        board->playAgain = true;
    }

    // One run-watch tick after the worker made a cycle of progress.
    RunEnd TickAfterProgress(RunWatch& watch, std::uint32_t advanceMs = 200) {
        desktop.AdvanceTime(advanceMs);
        ++board->progressCounter;
        return watch.Tick();
    }

    // The board reads the end of a game while it plays and no next game is wanted.
    void SeeGameOver() {
        board->playMoves = true;
        board->playAgain = false;
        Reading end;
        end.screen = ScreenKind::ScoreScreen;
        end.score = 40;
        board->TakeReading(end);
        board->playMoves = false;
    }

    SimDesktop desktop;
    std::unique_ptr<CReruZidavodovBoard> board = std::make_unique<CReruZidavodovBoard>(desktop);
    WindowId game = NoWindow;
};

TEST_F(RunWatchTest, EndRulesAreCheckedOnlyAfterProgress) {
    RunWatch watch(*board, desktop, 0);
    desktop.SetMinimised(game, true);
    EXPECT_EQ(watch.Tick(), RunEnd::None);  // no progress: no checks
    EXPECT_EQ(TickAfterProgress(watch), RunEnd::WindowGone);
    EXPECT_EQ(watch.cycles, 1);
}

TEST_F(RunWatchTest, GameWindowAndGameOverRules) {
    struct Case {
        const char* name;
        void (*arrange)(RunWatchTest&);
        RunEnd expected;
    };
    const Case cases[] = {
        {"all well", [](RunWatchTest&) {}, RunEnd::None},
        {"hidden", [](RunWatchTest& t) { t.desktop.SetVisible(t.game, false); },
         RunEnd::WindowGone},
        {"closed", [](RunWatchTest& t) { t.desktop.RemoveWindow(t.game); }, RunEnd::WindowGone},
        {"game over, play again",
         [](RunWatchTest& t) {
             t.SeeGameOver();
             t.board->playAgain = true;
         },
         RunEnd::None},
        {"game over, no play again", [](RunWatchTest& t) { t.SeeGameOver(); }, RunEnd::GameOver},
    };
    for (const Case& c : cases) {
        game = desktop.AddWindow({"Golf", "Chrome_WidgetWin_1", {0, 0, 900, 700}});
        board = std::make_unique<CReruZidavodovBoard>(desktop);
        board->lastGameWindow = game;
        board->playAgain = true;
        c.arrange(*this);
        RunWatch watch(*board, desktop, 0);
        EXPECT_EQ(TickAfterProgress(watch), c.expected) << c.name;
    }
}

TEST_F(RunWatchTest, HoldingTheButtonStillForThreeSecondsEndsTheRun) {
    RunWatch watch(*board, desktop, 0);
    desktop.SetCursorPosition({400, 300});
    EXPECT_EQ(TickAfterProgress(watch), RunEnd::None);  // button up: the hold counts from here
    desktop.HoldButton(MouseButton::Left, true);
    EXPECT_EQ(TickAfterProgress(watch, 1000), RunEnd::None);
    EXPECT_EQ(TickAfterProgress(watch, 1000), RunEnd::None);
    desktop.SetCursorPosition({410, 310});  // within 15 pixels: still a hold
    EXPECT_EQ(TickAfterProgress(watch, 1000), RunEnd::ButtonHeld);

    desktop.SetCursorPosition({500, 300});  // dragged away: the three seconds start again
    EXPECT_EQ(TickAfterProgress(watch, 1000), RunEnd::None);
    desktop.HoldButton(MouseButton::Left, false);
    EXPECT_EQ(TickAfterProgress(watch, 5000), RunEnd::None);
}

// While the button is down the worker reads nothing and may make no progress for a while;
// that does not delay the end: three seconds from the last tick that saw the button up.
TEST_F(RunWatchTest, HoldCountsFromThePressEvenWithoutProgress) {
    RunWatch watch(*board, desktop, 0);
    desktop.SetCursorPosition({400, 300});
    EXPECT_EQ(TickAfterProgress(watch), RunEnd::None);
    desktop.HoldButton(MouseButton::Left, true);
    for (int tick = 0; tick < 15; ++tick) {  // 0 to 2.8 s of ticks without progress
        EXPECT_EQ(watch.Tick(), RunEnd::None) << tick;
        desktop.AdvanceTime(200);
    }
    EXPECT_EQ(watch.Tick(), RunEnd::ButtonHeld);  // 3.0 s after the press was seen
}

// A desktop on which the watch ticks, seconds of the clock after its last tick, at the
// moment each of the assistant's presses has gone down: as on the simulated desktop's clock,
// where seconds pass between two ticks while the assistant plays.
class TickAtEveryPress final : public ForwardingDesktop {
  public:
    TickAtEveryPress(SimDesktop& inner, std::function<void()> tick)
        : ForwardingDesktop(inner), sim(inner), tick(std::move(tick)) {}
    bool SendMouse(const MouseInput& input) override {
        const bool sent = ForwardingDesktop::SendMouse(input);
        if (input.action == MouseAction::ButtonDown) {
            sim.AdvanceTime(5000);
            tick();
        }
        return sent;
    }

  private:
    SimDesktop& sim;
    std::function<void()> tick;
};

TEST(RunWatchClicks, TheAssistantsOwnPressIsNoHoldHoweverLongSinceTheLastTick) {
    SimDesktop sim;
    std::optional<RunWatch> watch;
    std::vector<RunEnd> ends;
    TickAtEveryPress desktop(sim, [&] { ends.push_back(watch->Tick()); });
    CReruZidavodovBoard board(desktop);
    watch.emplace(board, desktop, 0);
    for (int click = 0; click < 3; ++click) {
        board.Input().Click({100, 100}, ClickTiming{.holdMs = 10});
    }
    EXPECT_EQ(ends, std::vector<RunEnd>(3, RunEnd::None));
}

TEST_F(RunWatchTest, SwappedButtonsWatchTheRightButton) {
    desktop.SetButtonsSwapped(true);
    RunWatch watch(*board, desktop, 0);
    desktop.HoldButton(MouseButton::Left, true);
    for (int tick = 0; tick < 5; ++tick) {
        EXPECT_EQ(TickAfterProgress(watch, 1000), RunEnd::None);
    }
    desktop.HoldButton(MouseButton::Right, true);
    EXPECT_EQ(TickAfterProgress(watch, 1000), RunEnd::None);
    EXPECT_EQ(TickAfterProgress(watch, 1000), RunEnd::None);
    EXPECT_EQ(TickAfterProgress(watch, 1000), RunEnd::ButtonHeld);
}

TEST_F(RunWatchTest, PlayTimeLimit) {
    RunWatch unlimited(*board, desktop, 0);
    RunWatch hour(*board, desktop, 3'600'000);
    desktop.AdvanceTime(3'599'999);
    EXPECT_EQ(hour.ClockTick(), RunEnd::None);
    desktop.AdvanceTime(1);
    EXPECT_EQ(hour.ClockTick(), RunEnd::PlayTimeOver);
    desktop.AdvanceTime(30 * 3'600'000);
    EXPECT_EQ(unlimited.ClockTick(), RunEnd::None);
}

}  // namespace
}  // namespace tarnwick
