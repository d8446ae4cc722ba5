#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "assistant/GameInput.h"
#include "assistant/GameTracker.h"
#include "assistant/StopEvent.h"
#include "capture/CExtBitmap.h"
#include "capture/GameScreen.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace tarnwick {

// The game board: finds and locates the game, follows it from reading to reading, runs the
// auto-play worker and clicks on the game. The concrete board supplies reading, hint
// selection and the hint itself by overriding the virtual operations below.
//
// Two threads use a board: the user-interface thread and the worker. `stateLock` guards
// the locator, the positions, the hint and the probe; finding, locating, capturing and
// reading run under it, so either thread may compute a hint while the other plays.
class Board {
  public:
    // Three times the worker's cycle period when the board is built.
    static constexpr std::int32_t DefaultCycleTime = 500;
    // A worker that does not end this long after the stop signal is left to end by itself.
    static constexpr std::uint32_t StopWaitMs = 3000;
    // Cycle periods this long or longer re-read the board once more after each cycle.
    static constexpr std::int32_t SlowCyclePeriodMs = 15000;
    // The wait before the next cycle when a cycle overran its period.
    static constexpr std::uint32_t OverrunWaitMs = 100;

    explicit Board(Desktop& desktop);
    // A derived board must end the worker in its own destructor (EndWorker): the worker
    // calls its virtual operations.
    virtual ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    virtual std::string GetGameName() const = 0;
    // Forgets the position, the probe and the tried plays.
    virtual void ResetBoard() = 0;
    // Reads the game area at `rect` (screen coordinates); with `source` the picture is
    // taken from there instead of the screen. True when the reading ran.
    virtual bool ReadBoard(const Rect& rect, const CExtBitmap* source) = 0;
    // Reads the game when `refresh` is set, then chooses the next move and, while moves are
    // played, clicks it. False only when the game could not be found or read.
    virtual bool ComputeHint(bool refresh) = 0;
    virtual void ClearHint() = 0;
    virtual void ResetCounters() = 0;
    virtual void SaveShownHint() = 0;
    virtual bool IsHintUnchanged() = 0;
    virtual void GetCaptureRect(Rect& rect) const = 0;

    // Makes sure the game window is known; false, with the status set, when it is not.
    bool EnsureGameWindow();
    // Locates the game area and reads it; true when the playing board was seen.
    bool RefreshBoard();
    // Takes a game area located by other means (a caller that knows where the game is):
    // clicks go there until the next reading.
    void AssumeGameArea(WindowId window, Point anchor);
    // The program's own window is never taken for the game.
    void SetOwnWindow(WindowId window);

    // Starts the auto-play worker unless one runs; brings the game to the front first.
    void StartWorker();
    // Asks the worker to end and waits for it up to StopWaitMs. A worker that has not ended
    // by then finishes by itself, acting on nothing, and is joined later.
    void StopWorker(bool resetCounters);
    bool WorkerRunning() const;

    // Whether the user holds the primary mouse button (the right one when swapped).
    bool IsPrimaryButtonHeld() const;
    // The screen point of a click point of the game area last read.
    Point ToScreenPoint(Point click) const;

    BoardStatus Status() const { return tracker.Status(); }
    std::string StatusText() const { return std::string(tarnwick::StatusText(tracker.Status())); }
    // What the board made of its readings. Positions and counters under `stateLock`.
    const GameTracker& Tracker() const { return tracker; }
    // A run that ended by itself forgets the game over that may have ended it.
    void ForgetGameOver() { tracker.ForgetGameOver(); }
    const GameScreen& Screen() const { return gameScreen; }
    Desktop& GetDesktop() const { return desktop; }

    // Flags and values that the dialog and the worker both touch are atomic; each keeps its
    // one writer or last-writer-wins use.
    std::atomic<std::uint32_t> lastClickTick = 0;
    std::atomic<std::int32_t> progressCounter = 0;
    std::atomic<std::int32_t> hintDelay = 0;
    std::atomic<std::int32_t> cycleTime = DefaultCycleTime;
    double speedFactor = 1.0;  // the dialog's, on its own thread
    std::atomic<bool> showMarkers = false;
    std::atomic<bool> playMoves = false;
    std::atomic<bool> autoPlayActive = false;
    std::atomic<bool> playAgain = false;
    std::atomic<WindowId> gameWindow = kNoWindow;
    std::atomic<WindowId> lastGameWindow = kNoWindow;
    // Recursive: a reading that runs under the lock clears the hint, which takes it again.
    mutable std::recursive_mutex stateLock;

  protected:
    // Clicks a point of the game area last read (click coordinates), unless the worker
    // asking for it has been stopped. False when nothing was clicked.
    bool ClickGame(Point click, const ClickTiming& timing);
    // Clicks the game's OK dialog while moves are played.
    void ClickOk(Point click);
    // Presses the play-again button's face (window coordinates of the game window).
    void PressPlayAgain(const Rect& face);
    // Brings the game window last read to the front.
    void BringGameToFront();
    // Gets the picture of a reading: false, with the status set, when there is none.
    bool CaptureGameArea(const Rect& rect, CExtBitmap& image);
    // The worker's stop when called on the worker's thread; on any other thread a token that
    // never stops, so that a stopped run does not silence the hints computed by hand.
    std::stop_token CurrentStopToken() const;
    // Stops every worker and waits for them however long it takes: for destructors, which
    // must not leave a thread behind that uses the board.
    void EndWorker();

    Desktop& desktop;
    GameScreen gameScreen;
    GameTracker tracker;
    // The window and anchor of the last reading: every click goes there.
    WindowId readWindow = kNoWindow;
    Point readAnchor;
    int captureDepth = 0;
    MarkerCover markerCover = MarkerCover::None;

  private:
    struct WorkerRun {
        std::thread thread;
        StopEvent stop;
        bool ended = false;    // guarded by workerMutex
        bool stopped = false;  // guarded by workerMutex
    };

    void WorkerThreadProc(WorkerRun& run);
    BoardStatus WaitingStatus() const;
    bool WindowStillThere() const;
    // Joins the stopped runs that have ended since.
    void JoinFinishedRuns();

    GameInput input;
    std::unique_ptr<WorkerRun> worker;
    std::vector<std::unique_ptr<WorkerRun>> finishing;  // stopped, still ending
    mutable std::mutex workerMutex;
    std::condition_variable workerEndedSignal;
};

}  // namespace tarnwick
