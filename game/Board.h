#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "capture/CExtBitmap.h"
#include "capture/GameScreen.h"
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

    Board();
    virtual ~Board() = default;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Notes the time and forgets the hint delay, the progress and the shown board.
    virtual void ResetBoard();
    // Reads the game area at `rect` (screen coordinates). With `source` the picture is
    // taken from there instead of the screen. True when the reading ran.
    virtual bool ReadBoard(const Rect& rect, const CExtBitmap* source);
    // True when the picture shows one of the game's screens other than the playing board.
    virtual bool ReadSpecialScreens(const CExtBitmap& image);
    virtual void ClearHint() {}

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
    std::uint32_t lastClickTick = 0;
    std::atomic<std::int32_t> progressCounter = 0;
    std::int32_t hintDelay = 0;
    std::int32_t cycleTime = DefaultCycleTime;
    double speedFactor = 1.0;
    bool showMarkers = false;
    bool playMoves = false;
    bool autoPlayActive = false;
    std::string statusText;
    WindowId gameWindow = kNoWindow;
    WindowId lastGameWindow = kNoWindow;
    // Recursive like the critical section it stands for: a reading that runs under the
    // lock clears the hint, which takes the lock again.
    std::recursive_mutex stateLock;
    bool boardVisible = false;
    bool gameOverSeen = false;
    bool showBoard = false;
    bool showOk = false;
};

}  // namespace tarnwick
