#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "app/AppDesktop.h"
#include "app/AppIds.h"
#include "app/AutoPlayController.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/Reading.h"
#include "tests/app/HintCommandsSupport.h"
#include "tests/support/WaitFor.h"

namespace tarnwick {
namespace {

using std::chrono::milliseconds;

// Records what the controller asks of the window.
class RecordingView final : public DialogView {
  public:
    void EnableButton(int button, bool isEnabled) override { enabled[button] = isEnabled; }
    void ShowRunning(bool isRunning) override { showsStop = isRunning; }
    void ShowStatus(int pane, const std::string& text) override {
        status[static_cast<std::size_t>(pane)] = text;
    }
    void RepaintPanel() override { ++repaints; }
    void SetTimer(int id, milliseconds period) override { timers[id] = period; }
    void KillTimer(int id) override { timers.erase(id); }
    bool Collapsed() const override { return collapsed; }

    std::map<int, bool> enabled;
    bool showsStop = false;
    std::array<std::string, 2> status;
    int repaints = 0;
    std::map<int, milliseconds> timers;
    bool collapsed = false;
};

// The controller on the practice table of a simulated desktop, whose clock moves only when
// the test or the worker moves it.
class ControllerRig {
  public:
    ControllerRig() {
        options.PlaySpeed = 200;
        options.AlwaysHint = 0;
        board.SetOwnWindow(app.ownWindow);
        board.playAgain = true;
        controller.onRunEnded = [this](const RunSummary& summary) { ended.push_back(summary); };
    }

    SimDesktop& Sim() { return static_cast<SimDesktop&>(*app.desktop); }

    // Fires timer `id` and waits for the hint commands it posted, with their answers taken.
    void Fire(int id) {
        controller.OnTimer(id);
        test::FinishHintCommands(controller);
    }

    // Ticks the buttons timer, as the window does every 900 ms, until the game is known.
    void FindGame() {
        for (int tick = 0; tick < 10 && board.gameWindow == NoWindow; ++tick) {
            Sim().AdvanceTime(900);
            Fire(AppTimers::Buttons);
        }
        ASSERT_NE(board.gameWindow, NoWindow) << board.StatusText();
    }

    // Fires the run watch while the worker plays, until the run ends (or 30 s of wall time).
    void WatchUntilStopped() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (controller.Running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(2));
            controller.OnTimer(AppTimers::RunWatch);
        }
    }

    void ExpectStopped() {
        EXPECT_FALSE(controller.Running());
        EXPECT_FALSE(board.autoPlayActive);
        EXPECT_FALSE(board.WorkerRunning());
        EXPECT_FALSE(view.showsStop);
        EXPECT_EQ(view.timers.count(AppTimers::RunWatch), 0u);
        EXPECT_EQ(view.timers.count(AppTimers::Clock), 0u);
        EXPECT_TRUE(view.enabled[AppButtons::AutoPlay]);
        EXPECT_TRUE(view.enabled[AppButtons::ShowHint]);
        EXPECT_TRUE(view.enabled[AppButtons::PlayHint]);
    }

    AppDesktop app = MakePracticeDesktop(5);
    ProgramOptions options;
    RecordingView view;
    CReruZidavodovBoard board{*app.desktop};
    AutoPlayController controller{board, options, view};
    std::vector<RunSummary> ended;
};

class AutoPlayControllerTest : public testing::Test, public ControllerRig {};

TEST_F(AutoPlayControllerTest, ButtonsWaitForTheGameWindowAndStartNeedsIt) {
    Sim().SetVisible(app.tableWindow, false);
    controller.StartStop();
    EXPECT_FALSE(controller.Running());  // no game: ignored, nothing said
    Sim().AdvanceTime(900);
    Fire(AppTimers::Buttons);
    EXPECT_FALSE(view.enabled[AppButtons::AutoPlay]);
    EXPECT_FALSE(view.enabled[AppButtons::ShowHint]);
    EXPECT_FALSE(view.enabled[AppButtons::PlayHint]);
    EXPECT_EQ(view.status[0], board.StatusText());

    Sim().SetVisible(app.tableWindow, true);
    FindGame();
    Fire(AppTimers::Buttons);
    EXPECT_TRUE(view.enabled[AppButtons::AutoPlay]);
    EXPECT_TRUE(view.enabled[AppButtons::ShowHint]);
    EXPECT_TRUE(view.enabled[AppButtons::PlayHint]);
    view.collapsed = true;  // Show Hint has nothing to show on while collapsed
    Fire(AppTimers::Buttons);
    EXPECT_FALSE(view.enabled[AppButtons::ShowHint]);
    EXPECT_TRUE(view.enabled[AppButtons::PlayHint]);

    // A held button keeps a run from starting, as the user may be dragging something.
    Sim().HoldButton(MouseButton::Left, true);
    controller.StartStop();
    EXPECT_FALSE(controller.Running());
}

TEST_F(AutoPlayControllerTest, StartAndStopSwitchButtonsTimersAndWorker) {
    FindGame();
    options.PlaySpeed = 3500;
    board.speedFactor = 1.0;
    for (int run = 0; run < 2; ++run) {  // Idle to Running and back, twice
        controller.StartStop();
        ASSERT_TRUE(controller.Running());
        EXPECT_EQ(board.cycleTime, 3500);
        EXPECT_TRUE(board.autoPlayActive);
        EXPECT_TRUE(board.WorkerRunning());
        EXPECT_TRUE(view.showsStop);
        EXPECT_EQ(view.timers.at(AppTimers::RunWatch), milliseconds(200));
        EXPECT_EQ(view.timers.at(AppTimers::Clock), milliseconds(1000));
        EXPECT_EQ(view.status[1], "00:00:00");
        EXPECT_TRUE(view.enabled[AppButtons::AutoPlay]);
        EXPECT_FALSE(view.enabled[AppButtons::ShowHint]);
        EXPECT_FALSE(view.enabled[AppButtons::PlayHint]);
        // The buttons timer keeps them so while the run is on.
        Fire(AppTimers::Buttons);
        EXPECT_TRUE(view.enabled[AppButtons::AutoPlay]);
        EXPECT_FALSE(view.enabled[AppButtons::ShowHint]);

        controller.StartStop();
        ExpectStopped();
        EXPECT_EQ(view.status[0], "Monitoring game");
        ASSERT_EQ(ended.size(), static_cast<std::size_t>(run + 1));
        EXPECT_EQ(ended.back().end, RunEnd::None);
    }
}

TEST_F(AutoPlayControllerTest, EachEndRuleStopsTheRun) {
    struct Case {
        const char* name;
        void (*arrange)(ControllerRig&);
        RunEnd expected;
    };
    const Case cases[] = {
        {"game window minimised",
         [](ControllerRig& t) { t.Sim().SetMinimised(t.app.tableWindow, true); },
         RunEnd::WindowGone},
        {"game window closed", [](ControllerRig& t) { t.Sim().RemoveWindow(t.app.tableWindow); },
         RunEnd::WindowGone},
        {"button held still",
         [](ControllerRig& t) {
             t.Sim().SetCursorPosition({700, 900});
             t.Sim().HoldButton(MouseButton::Left, true);
         },
         RunEnd::ButtonHeld},
        {"game over without play again", [](ControllerRig& t) { t.board.playAgain = false; },
         RunEnd::GameOver},
    };
    for (const Case& c : cases) {
        ControllerRig t;
        t.FindGame();
        t.controller.StartStop();
        ASSERT_TRUE(t.controller.Running()) << c.name;
        c.arrange(t);
        t.WatchUntilStopped();
        t.ExpectStopped();
        ASSERT_EQ(t.ended.size(), 1u) << c.name;
        EXPECT_EQ(t.ended[0].end, c.expected) << c.name;
        EXPECT_GT(t.ended[0].cycles, 0) << c.name;
        // A run that ended by itself shows the board's own status, not "Monitoring game".
        EXPECT_EQ(t.view.status[0], t.board.StatusText()) << c.name;
        EXPECT_FALSE(t.board.State()->tracker.GameOverSeen()) << c.name;
    }
}

// The panel shows each reading at the next run-watch tick, whether or not the worker has
// finished its cycle: a slow cycle must not leave an older position on the panel.
TEST_F(AutoPlayControllerTest, EveryNewReadingIsPaintedAtTheNextTick) {
    FindGame();
    options.PlaySpeed = 60'000;  // the worker's next cycle is 20 s of the clock away
    controller.StartStop();
    ASSERT_TRUE(controller.Running());
    ASSERT_TRUE(test::WaitFor([this] { return board.progressCounter > 0; }));
    controller.OnTimer(AppTimers::RunWatch);  // takes the first cycle
    const int repaints = view.repaints;
    controller.OnTimer(AppTimers::RunWatch);
    EXPECT_EQ(view.repaints, repaints);  // nothing new: nothing painted

    Reading reading;
    reading.screen = ScreenKind::Board;
    board.TakeReading(reading);
    controller.OnTimer(AppTimers::RunWatch);
    EXPECT_EQ(view.repaints, repaints + 1);
    controller.StartStop();
}

TEST_F(AutoPlayControllerTest, ClockShowsThePlayTimeAndItsLimitEndsTheRun) {
    FindGame();
    options.PlayTime = 1;  // one hour
    controller.StartStop();
    ASSERT_TRUE(controller.Running());
    // The worker moves the clock too, by well under a minute here.
    Sim().AdvanceTime(59 * 60 * 1000);
    controller.OnTimer(AppTimers::Clock);
    EXPECT_TRUE(controller.Running());
    EXPECT_EQ(view.status[1].substr(0, 3), "00:");
    Sim().AdvanceTime(61 * 1000);
    controller.OnTimer(AppTimers::Clock);
    ExpectStopped();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].end, RunEnd::PlayTimeOver);
    EXPECT_EQ(view.status[1].substr(0, 3), "01:");
}

// The settings that act on the board take effect at once: the slowest speed is raised to
// the least one, and the markers follow Always hint.
TEST_F(AutoPlayControllerTest, PlaySettingsTakeEffectOnTheBoard) {
    options.AlwaysPlayAgain = 0;
    options.HintEngine = "strong";
    options.PlaySpeed = 50;
    options.AlwaysHint = 0;
    const int repaints = view.repaints;
    controller.ApplyPlaySettings();
    test::FinishHintCommands(controller);
    EXPECT_FALSE(board.playAgain);
    EXPECT_EQ(board.hintEngine, HintEngine::Strong);
    EXPECT_EQ(options.PlaySpeed, ProgramOptions::LeastPlaySpeed);
    EXPECT_FALSE(board.showMarkers);
    EXPECT_GT(view.repaints, repaints);

    options.AlwaysPlayAgain = 1;
    options.HintEngine = "no such engine";
    options.PlaySpeed = 900;
    options.AlwaysHint = 1;
    controller.ApplyPlaySettings();
    test::FinishHintCommands(controller);
    EXPECT_TRUE(board.playAgain);
    EXPECT_EQ(board.hintEngine, HintEngine::Specified);
    EXPECT_EQ(options.PlaySpeed, 900);
    EXPECT_TRUE(board.showMarkers);
}

TEST(AutoPlayControllerRules, ElapsedTimeAndPlayTimeLimits) {
    const std::pair<std::uint32_t, const char*> clock[] = {
        {0, "00:00:00"},          {999, "00:00:00"},        {3'661'000, "01:01:01"},
        {86'399'999, "23:59:59"}, {86'400'000, "00:00:00"}, {90'061'000, "01:01:01"}};
    for (const auto& [ms, text] : clock) {
        EXPECT_EQ(AutoPlayController::FormatElapsed(ms), text) << ms;
    }
    constexpr std::uint32_t hour = 3'600'000;
    const std::pair<std::int32_t, std::uint32_t> limits[] = {
        {0, 0},         {1, hour},      {2, 2 * hour}, {3, 4 * hour}, {4, 8 * hour},
        {5, 16 * hour}, {6, 24 * hour}, {7, 0},        {-1, 0}};
    for (const auto& [playTime, limit] : limits) {
        EXPECT_EQ(AutoPlayController::PlayTimeLimitMs(playTime), limit) << playTime;
    }
}

TEST_F(AutoPlayControllerTest, KeepsTheGameInFrontDuringARunOnly) {
    FindGame();
    Sim().BringToFront(app.ownWindow);
    controller.OnTimer(AppTimers::KeepInFront);
    EXPECT_EQ(Sim().ForegroundWindow(), app.ownWindow);  // no run: left alone
    controller.StartStop();
    Sim().BringToFront(app.ownWindow);
    Sim().HoldButton(MouseButton::Left, true);
    controller.OnTimer(AppTimers::KeepInFront);
    EXPECT_EQ(Sim().ForegroundWindow(), app.ownWindow);  // the user is busy with the mouse
    Sim().HoldButton(MouseButton::Left, false);
    controller.OnTimer(AppTimers::KeepInFront);
    EXPECT_EQ(Sim().ForegroundWindow(), app.tableWindow);
    controller.StartStop();
}

TEST_F(AutoPlayControllerTest, StartWhenGameFoundWaitsForTheGameWindow) {
    Sim().SetVisible(app.tableWindow, false);
    controller.StartWhenGameFound();
    Sim().AdvanceTime(900);
    Fire(AppTimers::Buttons);
    EXPECT_FALSE(controller.Running());
    Sim().SetVisible(app.tableWindow, true);
    for (int tick = 0; tick < 10 && !controller.Running(); ++tick) {
        Sim().AdvanceTime(900);
        Fire(AppTimers::Buttons);
    }
    EXPECT_TRUE(controller.Running());
    controller.StartStop();
    Fire(AppTimers::Buttons);
    EXPECT_FALSE(controller.Running());  // asked once: a stopped run stays stopped
}

TEST_F(AutoPlayControllerTest, HintTimersFollowShowHintAndPlayHint) {
    FindGame();
    controller.ShowHint();
    test::FinishHintCommands(controller);
    EXPECT_TRUE(board.showMarkers);
    EXPECT_EQ(view.timers.at(AppTimers::HintTimeout),
              milliseconds(board.hintDelay.load()) + milliseconds(2000));
    controller.OnTimer(AppTimers::HintTimeout);
    EXPECT_FALSE(board.showMarkers);  // hints not always shown: taken off again
    EXPECT_EQ(view.timers.count(AppTimers::HintTimeout), 0u);

    controller.PlayHint();
    test::FinishHintCommands(controller);
    ASSERT_EQ(view.timers.count(AppTimers::ReRead), 1u);
    Sim().AdvanceTime(1000);
    Fire(AppTimers::ReRead);
    // Re-read once the game settled: the timer is done with, or re-armed at 300 ms.
    if (board.State()->tracker.BoardVisible()) {
        EXPECT_EQ(view.timers.count(AppTimers::ReRead), 0u);
    } else {
        EXPECT_EQ(view.timers.at(AppTimers::ReRead), milliseconds(300));
    }
}

}  // namespace
}  // namespace tarnwick
