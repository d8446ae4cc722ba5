/*
 * Finds and reads the game window and runs the thread that plays on its own. Each cycle computes a
 * hint, waits out the hint delay, counts progress and waits for the rest of the period, until
 * stopEvent ends the loop. The worker reports its end through workerEnded under workerMutex, which
 * lets StopWorker give up waiting after a time limit, while EndWorker joins without one.
 */
#include <algorithm>
#include <cctype>
#include <chrono>

#include "capture/CExtBitmap.h"
#include "capture/GameScreen.h"
#include "game/Board.h"
#include "game/StringTable.h"
#include "platform/CurrentDesktop.h"

namespace tarnwick {

namespace {

// " Waiting", in lower case while the browser's zoom reset is still to be sent, so that the
// user can tell the two kinds of waiting apart.
std::string WaitingText() {
    std::string text = LoadResourceString(StringIds::Waiting);
    if (ZoomResetPending) {
        // The lambda takes unsigned char because tolower is undefined for negative values other
        // than EOF.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    return text;
}

}  // namespace

Board::~Board() {
    // Does nothing when the derived destructor has already joined the worker.
    EndWorker();
}

bool Board::EnsureGameWindow() {
    Desktop& desktop = CurrentDesktop();
    if (gameWindow != kNoWindow && desktop.IsWindow(gameWindow)) {
        return true;
    }
    gameWindow = kNoWindow;
    if (gameScreen.SelectGameWindow()) {
        gameWindow = gameScreen.window;
        lastGameWindow = gameScreen.window;
    }
    if (gameWindow == kNoWindow) {
        // lastGameWindow outlives the reset of gameWindow above, so a window that still exists
        // gives the waiting text instead of "not found".
        const bool lastStillThere = lastGameWindow != kNoWindow && desktop.IsWindow(lastGameWindow);
        statusText =
            LoadResourceString(lastStillThere ? StringIds::Waiting : StringIds::GameNotFound);
        return false;
    }
    // An anchor of (0, 0) counts as not located yet; the result stays true because only the window
    // was asked for.
    if (gameScreen.anchor.x == 0 && gameScreen.anchor.y == 0) {
        statusText = WaitingText();
    }
    return true;
}

bool Board::RefreshBoard() {
    if (!gameScreen.LocateGameArea()) {
        statusText = WaitingText();
        return false;
    }
    BlankOutMarker = gameScreen.CheckBlankOutMarker();
    bool read = false;
    {
        std::lock_guard lock(stateLock);
        if (gameWindow != kNoWindow) {
            Rect rect;
            GetCaptureRect(rect);
            read = ReadBoard(rect, nullptr);
        }
    }
    // ReadBoard can return true for a picture without the playing board, so boardVisible decides
    // as well.
    return read && boardVisible;
}

void Board::StartWorker() {
    Desktop& desktop = CurrentDesktop();
    if (lastGameWindow != kNoWindow && desktop.IsWindow(lastGameWindow)) {
        desktop.BringToFront(lastGameWindow);
    }
    // A worker stays until it is stopped, also one that ended by a fault; one that was
    // stopped but is still finishing is waited for here before the new one starts.
    if (workerThread.joinable() && !workerStopping) {
        return;
    }
    // The old worker must be joined before the signal is reset, or it could miss its stop and run
    // on beside the new one.
    EndWorker();
    workerStopping = false;
    stopEvent.Reset();
    gameOverSeen = false;
    {
        // Cleared before the thread starts; done afterwards, it could overwrite the true set by a
        // worker that ended at once.
        std::lock_guard lock(workerMutex);
        workerEnded = false;
    }
    workerThread = std::thread([this] { WorkerThreadProc(); });
}

void Board::StopWorker(bool resetCounters) {
    if (workerThread.joinable()) {
        stopEvent.Signal();
        std::unique_lock lock(workerMutex);
        const bool ended = workerEndedSignal.wait_for(lock, std::chrono::milliseconds(StopWaitMs),
                                                      [this] { return workerEnded; });
        // Once workerEnded is seen, the worker has only to return, so the join is short.
        lock.unlock();
        if (ended) {
            workerThread.join();
        } else {
            workerStopping = true;
        }
    }
    if (resetCounters) {
        ResetCounters();
    }
}

bool Board::WorkerRunning() const {
    std::lock_guard lock(workerMutex);
    return workerThread.joinable() && !workerEnded;
}

void Board::EndWorker() {
    if (workerThread.joinable()) {
        stopEvent.Signal();
        // The caller must not hold stateLock: the worker may need it in RefreshBoard, and this
        // join would then never return.
        workerThread.join();
    }
}

std::stop_token Board::CurrentStopToken() const {
    return std::this_thread::get_id() == workerId.load() ? StopToken() : std::stop_token();
}

void Board::WorkerThreadProc() {
    workerId = std::this_thread::get_id();
    Desktop& desktop = CurrentDesktop();
    // Any fault in a cycle ends the worker quietly; the dialog then sees no more progress.
    try {
        ResetBoard();
        std::uint32_t wait = 0;
        while (!stopEvent.Wait(desktop, wait)) {
            const std::uint32_t started = desktop.TickCount();
            // Read once per cycle, so a change takes effect in the next one. The default 500 gives
            // 166 ms.
            const std::int32_t period = cycleTime / 3;
            if (stopEvent.Wait(desktop, 0)) {
                break;
            }
            playMoves = true;
            ComputeHint(true);
            // A negative delay is raised to 0 before the cast, which would turn -1 into 4294967295
            // ms.
            SleepUnlessStopped(desktop, static_cast<std::uint32_t>(std::max(0, hintDelay.load())),
                               StopToken());
            if (period >= SlowCyclePeriodMs) {
                RefreshBoard();
            }
            ++progressCounter;
            // With a period of 166 ms, a cycle of 40 ms leaves a wait of 126, while one of 200 ms
            // gives -34 and so OverrunWaitMs. The unsigned tick difference stays right when the
            // counter wraps.
            const std::int64_t left =
                std::int64_t{period} - std::int64_t{desktop.TickCount() - started};
            wait = left > 0 ? static_cast<std::uint32_t>(left) : OverrunWaitMs;
        }
    } catch (...) {
    }
    // Cleared because a later thread may be given the same id, and CurrentStopToken would take it
    // for the worker.
    workerId = std::thread::id();
    // Reached after a fault too. Setting the flag under the lock keeps StopWorker from missing the
    // notification between its test and its sleep.
    std::lock_guard lock(workerMutex);
    workerEnded = true;
    workerEndedSignal.notify_all();
}

}  // namespace tarnwick
