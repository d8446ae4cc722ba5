#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "assistant/CReruZidavodovBoard.h"
#include "platform/sim/SimDesktop.h"
#include "table/TableContent.h"
#include "tests/assistant/BoardTestSupport.h"
#include "tests/game/PositionBuilder.h"
#include "tests/support/WaitFor.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

using test::WaitFor;

// The practice table in a browser window on a simulated desktop, past its splash screen,
// with another browser window beside it.
class TableDesktop {
  public:
    TableDesktop() {
        TableSettings settings;
        settings.seed = 5;
        settings.layout = TableLayout::Columns;
        table = std::make_shared<TableContent>(desktop, settings, PageOptions{}, Point{0, 70});
        game = desktop.AddWindow(
            {"Golf Solitaire - Pogo", "Chrome_WidgetWin_1", {60, 40, 960, 700}}, table);
        other = desktop.AddWindow({"News - Chromium", "Chrome_WidgetWin_1", {900, 300, 1700, 900}});
        desktop.BringToFront(game);
        desktop.AdvanceTime(PracticeTable::SplashMs + PracticeTable::LoadingMs +
                            PracticeTable::FlightMs);
    }

    // The windows that received button presses, in order.
    std::vector<WindowId> PressTargets() const {
        std::vector<WindowId> targets;
        for (const SimInputRecord& record : desktop.InputLog()) {
            const auto* mouse = std::get_if<MouseInput>(&record.input);
            if (mouse && mouse->action == MouseAction::ButtonDown) {
                targets.push_back(record.target);
            }
        }
        return targets;
    }

    SimDesktop desktop{{1920, 1080}};
    std::shared_ptr<TableContent> table;
    WindowId game = NoWindow;
    WindowId other = NoWindow;
};

// A hint asked for on the user-interface thread while the worker plays: both locate,
// capture and read the same board, and neither may trip over the other.
TEST(BoardThreads, HintsComputedByHandWhileTheWorkerPlaysAreSafe) {
    TableDesktop screen;
    CReruZidavodovBoard board(screen.desktop);
    board.cycleTime = 30;
    board.playAgain = true;
    board.autoPlayActive = true;
    board.StartWorker();
    int byHand = 0;
    for (; byHand < 40 && board.WorkerRunning(); ++byHand) {
        board.ComputeHint(true);
        EXPECT_LE(board.State()->hintMoves.size(), 2u);  // as the panel paints
    }
    EXPECT_TRUE(WaitFor([&] { return board.progressCounter >= 10; }));
    EXPECT_TRUE(board.WorkerRunning());
    board.StopWorker(false);
    EXPECT_EQ(byHand, 40);
    EXPECT_FALSE(screen.PressTargets().empty());
}

// Show Hint computes without clicks for its whole pass, whatever another thread does to
// `playMoves` meanwhile (the worker sets it at every cycle).
TEST(BoardThreads, AHintShownWithoutClicksNeverClicksWhilePlayMovesFlips) {
    TableDesktop screen;
    CReruZidavodovBoard board(screen.desktop);
    std::atomic<bool> flipping = true;
    std::thread flipper([&] {
        while (flipping) {
            board.playMoves = true;
            std::this_thread::yield();
        }
    });
    int shown = 0;
    for (int pass = 0; pass < 30; ++pass) {
        shown += board.ComputeHintWithClicks(true, false) ? 1 : 0;
    }
    flipping = false;
    flipper.join();
    EXPECT_GT(shown, 0);
    EXPECT_FALSE(board.State()->hintMoves.empty());
    EXPECT_TRUE(screen.PressTargets().empty());
}

// Starting the worker forgets the position while the panel may be painting it.
TEST(BoardThreads, StartingAndStoppingWhileThePanelPaintsIsSafe) {
    TableDesktop screen;
    CReruZidavodovBoard board(screen.desktop);
    board.cycleTime = 30;
    std::atomic<bool> painting = true;
    std::thread painter([&] {
        while (painting) {
            const auto state = board.State();
            const CardsData& live = state->tracker.Live();
            std::int32_t cards = live.waste.value == NoCard ? 0 : 1;
            for (const auto& row : live.rows) {
                cards += static_cast<std::int32_t>(row.size());
            }
            EXPECT_LE(cards, 60);
            // A panel paints on a timer, not back to back: a loop that takes the lock again
            // at once would starve the worker of it on a slow build, never a real window.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int run = 0; run < 8; ++run) {
        board.StartWorker();
        EXPECT_TRUE(WaitFor([&] { return board.progressCounter >= 2; }));
        board.StopWorker(true);
    }
    painting = false;
    painter.join();
}

// The user brought another browser to the front after the game window was chosen: the
// game is read there, and the plays must be clicked there too, never on the window that
// happened to be chosen first.
TEST(BoardThreads, ClicksGoToTheWindowJustRead) {
    TableDesktop screen;
    screen.desktop.BringToFront(screen.other);
    CReruZidavodovBoard board(screen.desktop);
    ASSERT_TRUE(board.EnsureGameWindow());
    ASSERT_EQ(board.gameWindow, screen.other);

    screen.desktop.BringToFront(screen.game);
    board.playMoves = true;
    int read = 0;
    for (int cycle = 0; cycle < 20; ++cycle) {
        read += board.ComputeHint(true) ? 1 : 0;
        screen.desktop.AdvanceTime(500);
    }
    EXPECT_GT(read, 0);
    EXPECT_EQ(board.gameWindow, screen.game);
    const std::vector<WindowId> targets = screen.PressTargets();
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets, std::vector<WindowId>(targets.size(), screen.game));
}

// A board whose worker can be held inside a cycle past the stop's wait.
class HeldBoard : public CReruZidavodovBoard {
  public:
    using CReruZidavodovBoard::CReruZidavodovBoard;
    ~HeldBoard() override { EndWorker(); }

    bool ComputeHint(bool refresh) override {
        if (!refresh) {
            return CReruZidavodovBoard::ComputeHint(false);
        }
        if (!held.exchange(true)) {
            entered = true;
            while (!release) {
                std::this_thread::sleep_for(1ms);
            }
            // What the cycle goes on to do once it is let go: a play is there to click.
            test::SetLive(*this, *MakePosition({{0, 100, "5b"}}, "6b"));
            CReruZidavodovBoard::ComputeHint(false);
            finished = true;
        }
        return true;
    }

    std::atomic<bool> held = false;
    std::atomic<bool> entered = false;
    std::atomic<bool> release = false;
    std::atomic<bool> finished = false;
};

// A worker still in its cycle when the stop's wait ran out finishes by itself: it clicks
// nothing, counts no progress, leaves the play flag alone, and the next start does not wait
// for it.
TEST(BoardThreads, AWorkerThatOutlivesTheStopWaitActsOnNothing) {
    test::GameDesktop screen;
    HeldBoard board(screen.desktop);
    screen.Attach(board);
    board.StartWorker();
    ASSERT_TRUE(WaitFor([&] { return board.entered.load(); }));
    board.StopWorker(true);   // waits its 3 s, then leaves the worker to end by itself
    board.playMoves = false;  // as the dialog's Stop does
    EXPECT_TRUE(board.WorkerRunning());

    std::atomic<bool> secondRunOver = false;
    std::thread watchdog([&] {
        // Lets the held worker go only once the second run is over, so that what follows is
        // the late worker's doing alone; and in any case, so that a start that waits for it
        // cannot hang.
        WaitFor([&] { return secondRunOver.load(); }, 10s);
        board.release = true;
    });
    board.StartWorker();
    EXPECT_FALSE(board.release) << "the start waited for the late worker";
    board.StopWorker(false);
    board.playMoves = false;
    // The second run counted its own cycles; only the late worker must add none.
    const std::int32_t progressOfSecondRun = board.progressCounter;
    secondRunOver = true;
    watchdog.join();

    EXPECT_TRUE(WaitFor([&] { return board.finished.load(); }));
    std::this_thread::sleep_for(50ms);  // time to do harm, if it would
    EXPECT_TRUE(screen.MouseLog().empty());
    EXPECT_FALSE(board.playMoves);
    EXPECT_EQ(board.progressCounter, progressOfSecondRun);
    EXPECT_TRUE(board.State()->hintMoves.empty());
}

}  // namespace
}  // namespace tarnwick
