#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "assistant/BoardState.h"
#include "assistant/GameInput.h"
#include "assistant/Guarded.h"
#include "assistant/StopEvent.h"
#include "locate/GameScreen.h"
#include "look/CExtBitmap.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace tarnwick {

// The game board: finds and locates the game, follows it from reading to reading, runs the
// auto-play worker and clicks on the game. The concrete board supplies reading, hint
// selection and the hint itself by overriding the virtual operations below.
//
// Passes (find, locate, read, choose, click) run one at a time under `passLock`, on the
// auto-play worker or on a thread the window posts its hint commands to; the locator, the
// reader and the clicks belong to the pass that runs. What other threads read, the panel's
// position and hint, the counters and the status, is the BoardState behind State(), held
// only for a few statements at a time: the window never waits for a search or a click.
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
    // ComputeHint with clicks on or off for this pass alone, whatever `playMoves` becomes
    // meanwhile: Show Hint only shows, Play Hint plays.
    bool ComputeHintWithClicks(bool refresh, bool clicks);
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
    // How often the assistant has moved the pointer (GameInput::PointerMoves).
    std::uint32_t PointerMovesByAssistant() const { return input.PointerMoves(); }
    // The one path the board's clicks and keys take.
    GameInput& Input() { return input; }
    // The screen point of a click point of the game area last read.
    Point ToScreenPoint(Point click) const;

    BoardStatus Status() const { return State()->tracker.Status(); }
    // The status line's text; after a worker's fault, what went wrong.
    std::string StatusText() const;
    // What the board made of its readings, the hint and the counters, under the state lock.
    Guarded<BoardState>::Handle<BoardState> State() { return state.Lock(); }
    Guarded<BoardState>::Handle<const BoardState> State() const { return state.Lock(); }
    // A run that ended by itself forgets the game over that may have ended it.
    void ForgetGameOver() { State()->tracker.ForgetGameOver(); }
    // The locator; only within a pass (under passLock).
    const GameScreen& Screen() const { return gameScreen; }
    Desktop& GetDesktop() const { return desktop; }

    // Flags and values that the dialog and the worker both touch are atomic; each keeps its
    // one writer or last-writer-wins use.
    std::atomic<std::uint32_t> lastClickTick = 0;
    std::atomic<std::int32_t> progressCounter = 0;
    // Readings taken so far: the window repaints the panel when this moves, so the panel
    // shows each reading before the next one is taken.
    std::atomic<std::uint32_t> readingCount = 0;
    std::atomic<std::int32_t> hintDelay = 0;
    std::atomic<std::int32_t> cycleTime = DefaultCycleTime;
    double speedFactor = 1.0;  // the dialog's, on its own thread
    std::atomic<bool> showMarkers = false;
    std::atomic<bool> playMoves = false;
    std::atomic<bool> autoPlayActive = false;
    std::atomic<bool> playAgain = false;
    std::atomic<WindowId> gameWindow = NoWindow;
    std::atomic<WindowId> lastGameWindow = NoWindow;
    // One pass at a time. Recursive: a pass that computes a hint reads the board first.
    mutable std::recursive_mutex passLock;

  protected:
    // Clicks a point of the game area last read (click coordinates), unless the worker
    // asking for it has been stopped. False when nothing was clicked.
    bool ClickGame(Point click, const ClickTiming& timing);
    // Whether the pass that runs clicks: its own choice, else `playMoves`. Under passLock.
    bool PassPlaysMoves() const { return passClicks.value_or(playMoves); }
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
    // Guarded by passLock.
    GameScreen gameScreen;
    // The window, anchor and page scale of the last reading: every click goes there.
    WindowId readWindow = NoWindow;
    Point readAnchor;
    PageScale readScale;
    int captureDepth = 0;
    MarkerCover markerCover = MarkerCover::None;
    std::optional<bool> passClicks;

  private:
    struct WorkerRun {
        std::thread thread;
        StopEvent stop;
        bool ended = false;    // guarded by workerMutex
        bool stopped = false;  // guarded by workerMutex
    };

    void WorkerThreadProc(WorkerRun& run);
    // Sets the status of a pass that has not located the game.
    void SetWaitingStatus();
    bool WindowStillThere() const;
    // Joins the stopped runs that have ended since.
    void JoinFinishedRuns();

    // Ends a worker's run after a fault, keeping why for the status line and the log.
    void RecordWorkerFault(const std::string& what);

    Guarded<BoardState> state;
    GameInput input;
    std::unique_ptr<WorkerRun> worker;
    std::vector<std::unique_ptr<WorkerRun>> finishing;  // stopped, still ending
    mutable std::mutex workerMutex;
    std::condition_variable workerEndedSignal;
};

}  // namespace tarnwick
