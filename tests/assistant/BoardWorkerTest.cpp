#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assistant/CReruZidavodovBoard.h"
#include "game/GameJson.h"
#include "platform/ForwardingDesktop.h"
#include "tests/assistant/BoardTestSupport.h"
#include "tests/game/PositionBuilder.h"
#include "tests/support/WaitFor.h"

namespace tarnwick {

namespace {

using namespace std::chrono_literals;
using test::GameDesktop;

// Forwards to the simulated desktop and lets a test step in on the calling thread just
// before a mouse event or a sleep, to hold the worker at a chosen point.
class HookedDesktop final : public ForwardingDesktop {
  public:
    using ForwardingDesktop::ForwardingDesktop;

    std::function<void(const MouseInput&)> beforeMouse;
    std::function<void(std::uint32_t)> beforeSleep;

    bool SendMouse(const MouseInput& input) override {
        if (beforeMouse) {
            beforeMouse(input);
        }
        return inner.SendMouse(input);
    }
    void Sleep(std::uint32_t milliseconds) override {
        if (beforeSleep) {
            beforeSleep(milliseconds);
        }
        inner.Sleep(milliseconds);
    }
};

// A board whose worker cycles run a test's script instead of reading the screen. Hand
// computations (refresh clear) are the real ones.
class ScriptedBoard : public CReruZidavodovBoard {
  public:
    explicit ScriptedBoard(Desktop& desktop) : CReruZidavodovBoard(desktop) {}
    ~ScriptedBoard() override { EndWorker(); }

    std::function<void(ScriptedBoard&)> cycle;

    bool ComputeHint(bool refresh) override {
        if (!refresh) {
            return CReruZidavodovBoard::ComputeHint(false);
        }
        if (cycle) {
            cycle(*this);
        }
        std::lock_guard lock(countMutex);
        ++computations;
        countChanged.notify_all();
        return true;
    }
    void ResetBoard() override {
        ++resets;
        CReruZidavodovBoard::ResetBoard();
    }
    // Holds the calling worker until the stop has been asked for.
    void WaitForStop() const {
        while (!CurrentStopToken().stop_requested()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    // Waits (in real time, bounded so that a fault fails instead of hanging) until the
    // worker has run `count` cycles.
    bool WaitForComputations(int count) {
        std::unique_lock lock(countMutex);
        return countChanged.wait_for(lock, 20s, [&] { return computations >= count; });
    }
    int Computations() {
        std::lock_guard lock(countMutex);
        return computations;
    }
    // Shows a status of the test's own, to see whether a reading replaced it.
    void MarkStatus() { State()->tracker.SetStatus(BoardStatus::MonitoringOther); }

    std::atomic<int> resets = 0;

  private:
    std::mutex countMutex;
    std::condition_variable countChanged;
    int computations = 0;
};

// A one-shot signal from the worker to the test.
class Latch {
  public:
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool Wait() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 20s, [&] { return open; });
    }

  private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
};

bool LockIsFree(Board& board) {
    if (!board.passLock.try_lock()) {
        return false;
    }
    board.passLock.unlock();
    return true;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class BoardWorker : public ::testing::Test {
  protected:
    BoardWorker() {
        game = sim.AddWindow({"Golf", "Browser", GameDesktop::GameRect});
        other = sim.AddWindow({"Notes", "Editor", {0, 0, 300, 200}});
        board.AssumeGameArea(game, GameDesktop::Anchor);
    }

    int ButtonPresses() const {
        int presses = 0;
        for (const SimInputRecord& record : sim.InputLog()) {
            const auto* input = std::get_if<MouseInput>(&record.input);
            presses += input && input->action == MouseAction::ButtonDown ? 1 : 0;
        }
        return presses;
    }

    // Stops the worker and checks that it ended and left the lock free.
    void StopAndCheck() {
        board.StopWorker(false);
        EXPECT_FALSE(board.WorkerRunning());
        EXPECT_TRUE(LockIsFree(board));
    }

    SimDesktop sim;
    HookedDesktop desktop{sim};
    WindowId game = NoWindow;
    WindowId other = NoWindow;
    // What the worker's hooks use; built before the board, so they outlive its worker.
    CardsData position;
    Latch reached;
    std::atomic<bool> armed = true;
    std::mutex tickMutex;
    std::vector<std::uint32_t> ticks;
    ScriptedBoard board{desktop};
};

TEST_F(BoardWorker, AComputationOfAStoppedWorkerChoosesAndClicksNothing) {
    Expected<CardsData> loaded =
        LoadPositionFile(std::string(TARNWICK_BENCH_FIXTURES) + "/many_wilds.json");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    position = std::move(loaded).Value();
    // With nothing chosen, neither the stock nor the button may be clicked.
    ASSERT_EQ(position.stock.value, FaceDown);
    position.stockButtonVisible = true;

    board.cycle = [this](ScriptedBoard& b) {
        test::SetLive(b, position);
        reached.Open();
        b.WaitForStop();
        b.ComputeHint(false);
    };
    board.StartWorker();
    ASSERT_TRUE(reached.Wait());
    StopAndCheck();
    EXPECT_EQ(board.Computations(), 1);
    EXPECT_EQ(ButtonPresses(), 0);
    EXPECT_TRUE(board.State()->hintMoves.empty());

    // The stop belongs to the worker: a hint computed by hand afterwards is not cut short.
    auto simple = MakePosition({{0, 100, "5b"}}, "6b");
    test::SetLive(board, *simple);
    board.playMoves = false;
    EXPECT_TRUE(board.ComputeHint(false));
    EXPECT_EQ(test::ClickPoints(board.State()->hintMoves), (std::vector<Point>{{123, 248}}));
}

TEST_F(BoardWorker, StopDuringTheHintDelayEndsTheWorker) {
    armed = false;
    desktop.beforeSleep = [this](std::uint32_t) {
        if (armed.exchange(false)) {
            reached.Open();
            board.WaitForStop();
        }
    };
    board.cycle = [this](ScriptedBoard& b) {
        b.hintDelay = 1500;
        armed = true;  // the next sleep is the hint delay's
    };
    board.StartWorker();
    ASSERT_TRUE(reached.Wait());
    StopAndCheck();
    EXPECT_EQ(board.Computations(), 1);
}

TEST_F(BoardWorker, StopDuringAClickEndsTheWorkerWithTheButtonReleased) {
    position.CopyFrom(*MakePosition({{0, 100, "5b"}, {1, 100, "4b"}}, "6b"));
    desktop.beforeMouse = [this](const MouseInput& input) {
        if (input.action == MouseAction::ButtonDown && armed.exchange(false)) {
            reached.Open();
            board.WaitForStop();
        }
    };
    board.cycle = [this](ScriptedBoard& b) {
        test::SetLive(b, position);
        b.ComputeHint(false);
    };
    board.StartWorker();
    ASSERT_TRUE(reached.Wait());
    StopAndCheck();
    EXPECT_EQ(board.Computations(), 1);
    // The click that the stop interrupted was finished: released, and the cursor put back.
    std::vector<MouseAction> actions;
    for (const SimInputRecord& record : sim.InputLog()) {
        actions.push_back(std::get<MouseInput>(record.input).action);
    }
    EXPECT_EQ(actions, (std::vector<MouseAction>{MouseAction::Move, MouseAction::Move,
                                                 MouseAction::ButtonDown, MouseAction::Move,
                                                 MouseAction::ButtonUp, MouseAction::Move}));
    EXPECT_FALSE(sim.IsPrimaryButtonHeld());
}

TEST_F(BoardWorker, SecondStartOnlyBringsTheGameToTheFront) {
    board.cycle = [this](ScriptedBoard&) {
        std::lock_guard lock(tickMutex);
        ticks.push_back(sim.TickCount());
    };
    board.StartWorker();
    ASSERT_TRUE(board.WaitForComputations(1));
    EXPECT_EQ(sim.ForegroundWindow(), game);
    sim.BringToFront(other);

    board.StartWorker();
    EXPECT_EQ(sim.ForegroundWindow(), game);
    const int before = board.Computations();
    ASSERT_TRUE(board.WaitForComputations(before + 3));
    EXPECT_EQ(board.resets, 1);  // one worker, which reset the board once
    StopAndCheck();

    // A stopped worker starts again, and the earlier stop neither ends it nor cuts its
    // waits short.
    const int stopped = board.Computations();
    board.StartWorker();
    ASSERT_TRUE(board.WaitForComputations(stopped + 3));
    EXPECT_TRUE(board.WorkerRunning());
    StopAndCheck();
    EXPECT_EQ(board.resets, 2);
    std::lock_guard lock(tickMutex);
    EXPECT_EQ(ticks[stopped + 2] - ticks[stopped + 1], 166u);
}

TEST_F(BoardWorker, WorkerEndsAndSaysWhyWhenACycleThrows) {
    board.cycle = [](ScriptedBoard& b) {
        std::lock_guard lock(b.passLock);
        throw std::out_of_range("index fault");
    };
    board.StartWorker();
    test::WaitFor([&] { return !board.WorkerRunning(); });
    EXPECT_FALSE(board.WorkerRunning());
    EXPECT_TRUE(LockIsFree(board));
    EXPECT_EQ(board.progressCounter, 0);
    EXPECT_EQ(board.StatusText(), "Auto-play stopped: index fault");
    StopAndCheck();
    EXPECT_EQ(board.Computations(), 0);  // the throwing cycle never finished
}

TEST_F(BoardWorker, WorkerKeepsCyclingWhileTheGameIsNotFound) {
    sim.RemoveWindow(game);
    CReruZidavodovBoard searcher(desktop);  // reads the screen for real, and finds no game there
    searcher.StartWorker();
    test::WaitFor([&] { return searcher.progressCounter >= 3; });
    searcher.StopWorker(false);
    EXPECT_GE(searcher.progressCounter, 3);
    EXPECT_FALSE(searcher.WorkerRunning());
    EXPECT_EQ(searcher.Status(), BoardStatus::GameNotFound);
    EXPECT_TRUE(sim.InputLog().empty());
}

TEST_F(BoardWorker, CyclesArePacedByTheCycleTime) {
    struct Case {
        const char* name;
        std::int32_t cycleTime;
        std::uint32_t workMs;      // spent in the computation
        std::int32_t hintDelayMs;  // asked for by it
        std::uint32_t period;      // from one computation to the next
        bool extraRefresh;
    };
    const Case cases[] = {
        {"default: a 50 ms cycle waits 116 ms", 500, 50, 0, 166, false},
        {"the hint delay is part of the cycle", 500, 50, 100, 166, false},
        {"a 400 ms cycle waits 100 ms", 500, 400, 0, 500, false},
        {"a cycle of exactly the period waits 100 ms", 500, 166, 0, 266, false},
        {"hint delay beyond the period", 500, 50, 350, 500, false},
        {"period just under 15 s", 44999, 50, 0, 14999, false},
        {"period of 15 s re-reads the board", 45000, 50, 0, 15000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDesktop screen;  // a desktop of its own, without a game to find
        screen.desktop.RemoveWindow(screen.game);
        std::mutex recordMutex;
        std::vector<std::uint32_t> ticks;
        std::vector<std::string> statuses;
        ScriptedBoard paced(screen.desktop);
        paced.cycleTime = c.cycleTime;
        paced.cycle = [&](ScriptedBoard& b) {
            Desktop& clock = screen.desktop;
            {
                std::lock_guard lock(recordMutex);
                ticks.push_back(clock.TickCount());
                statuses.push_back(b.StatusText());
            }
            b.MarkStatus();
            clock.Sleep(c.workMs);
            b.hintDelay = c.hintDelayMs;
        };
        const std::uint32_t start = screen.desktop.TickCount();
        paced.StartWorker();
        ASSERT_TRUE(paced.WaitForComputations(4));
        paced.StopWorker(false);
        EXPECT_FALSE(paced.WorkerRunning());

        ASSERT_GE(ticks.size(), 4u);
        EXPECT_EQ(ticks[0], start);  // the first cycle does not wait
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_EQ(ticks[i] - ticks[i - 1], c.period) << "cycle " << i;
            // After the extra reading the status tells that no game area was found.
            EXPECT_EQ(Lower(statuses[i]),
                      Lower(std::string(StatusText(
                          c.extraRefresh ? BoardStatus::Waiting : BoardStatus::MonitoringOther))));
        }
        EXPECT_GE(paced.progressCounter, 3);
    }
}

}  // namespace

}  // namespace tarnwick
