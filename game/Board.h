#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "capture/CExtBitmap.h"
#include "capture/GameScreen.h"
#include "game/SharedText.h"
#include "game/StopEvent.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace tarnwick {

// The game board: owns the game-area locator, the status text and the state lock, and
// clicks on the game. The concrete board supplies reading, hint selection and drawing by
// overriding the virtual operations below, which keep the order of the board's interface.
class Board {
  public:
    // Milliseconds between the steps of one click sequence.
    static constexpr std::uint32_t ClickPauseMs = 4;
    // Three times the worker's cycle period when the board is built.
    static constexpr std::int32_t DefaultCycleTime = 500;

    // A worker that does not end this long after the stop signal is left to end by itself.
    static constexpr std::uint32_t StopWaitMs = 3000;
    // Cycle periods this long or longer re-read the board once more after each cycle.
    static constexpr std::int32_t SlowCyclePeriodMs = 15000;
    // The wait before the next cycle when a cycle overran its period.
    static constexpr std::uint32_t OverrunWaitMs = 100;

    Board();
    // A derived board must stop the worker in its own destructor: the worker calls its
    // virtual operations.
    virtual ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    virtual std::string GetGameName() const = 0;
    // Notes the time and forgets the hint delay, the progress and the shown board.
    virtual void ResetBoard();
    // Reads the game area at `rect` (screen coordinates). With `source` the picture is
    // taken from there instead of the screen. True when the reading ran.
    virtual bool ReadBoard(const Rect& rect, const CExtBitmap* source);
    // True when the picture shows one of the game's screens other than the playing board.
    virtual bool ReadSpecialScreens(const CExtBitmap& image);
    // Reads the game when `refresh` is set, then chooses the next move and, while moves are
    // played, clicks it. False only when the game could not be found or read.
    virtual bool ComputeHint(bool /*refresh*/) { return true; }
    virtual void ClearHint() {}
    virtual void ResetCounters() = 0;
    virtual void SaveShownHint() = 0;
    virtual bool IsHintUnchanged() = 0;
    virtual void GetCaptureRect(Rect& rect) const = 0;

    // Makes sure the game window is known; false, with the status set, when it is not.
    bool EnsureGameWindow();
    // Locates the game area and reads it; true when the playing board was seen.
    bool RefreshBoard();
    // Starts the auto-play worker unless one runs; brings the game to the front first.
    void StartWorker();
    // Asks the worker to end and waits for it up to StopWaitMs. A worker that has not ended
    // by then still ends at its next look at the signal and is joined on the next start.
    void StopWorker(bool resetCounters);
    bool WorkerRunning() const;

    // Clicks a point of the game area given in click coordinates, but only while moves are
    // being played; the cursor is put back afterwards.
    void ClickAt(Point point);
    // Whether the user holds the primary mouse button (the right one when swapped).
    bool IsPrimaryButtonHeld() const;
    bool PrimaryButtonUp() const { return !IsPrimaryButtonHeld(); }
    // Converts a click point of the game area to the screen, in place.
    void ToScreenPoint(Point& point) const;
    void MouseMoveTo(std::int32_t x, std::int32_t y) const;
    void MouseButtonDown() const;
    void MouseButtonUp() const;
    void MouseClick() const;

    GameScreen gameScreen;
    // Flags and values that the dialog and the worker both touch are atomic; each keeps its
    // one writer or last-writer-wins use. The state lock guards the positions and moves.
    std::atomic<std::uint32_t> lastClickTick = 0;
    std::atomic<std::int32_t> progressCounter = 0;
    std::atomic<std::int32_t> hintDelay = 0;
    std::atomic<std::int32_t> cycleTime = DefaultCycleTime;
    double speedFactor = 1.0;
    std::atomic<bool> showMarkers = false;
    std::atomic<bool> playMoves = false;
    std::atomic<bool> autoPlayActive = false;
    SharedText statusText;
    std::atomic<WindowId> gameWindow = kNoWindow;
    std::atomic<WindowId> lastGameWindow = kNoWindow;
    // Recursive like the critical section it stands for: a reading that runs under the
    // lock clears the hint, which takes the lock again.
    std::recursive_mutex stateLock;
    std::atomic<bool> boardVisible = false;
    std::atomic<bool> gameOverSeen = false;
    std::atomic<bool> showBoard = false;
    std::atomic<bool> showOk = false;

  protected:
    // The stop of the running worker, seen by its searches and waits.
    std::stop_token StopToken() const { return stopEvent.Token(); }
    // The worker's stop when called on the worker's thread; on any other thread a token that
    // never stops, so that a stopped run does not silence the hints computed by hand.
    std::stop_token CurrentStopToken() const;
    // Stops the worker and waits for it however long it takes: for destructors, which must
    // not leave a thread behind that uses the board.
    void EndWorker();

  private:
    void WorkerThreadProc();

    StopEvent stopEvent;
    std::thread workerThread;
    mutable std::mutex workerMutex;
    std::condition_variable workerEndedSignal;
    bool workerEnded = true;
    bool workerStopping = false;  // stopped, but still finishing its step
    std::atomic<std::thread::id> workerId;
};

}  // namespace tarnwick
