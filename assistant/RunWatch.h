#pragma once

#include <cstdint>

#include "assistant/CReruZidavodovBoard.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace tarnwick {

// Why an auto-play run ended by itself.
enum class RunEnd {
    None,          // keep playing
    GameOver,      // a game ended and the user does not want to play again
    WindowGone,    // the game's window was closed, hidden or minimised
    ButtonHeld,    // the user held the primary button still for 3 seconds
    PlayTimeOver,  // the chosen play time ran out
    NoGameFound,   // no window showed the game for as long as the run looked for it
};

const char* RunEndName(RunEnd end);

// The checks that end an auto-play run: the run watch made after each tick on which the
// worker made progress, and the play-time limit checked every second.
class RunWatch {
  public:
    static constexpr std::uint32_t HoldStopMs = 3000;
    static constexpr double HoldMoveTolerance = 15.0;

    // `playTimeLimitMs` 0 means no limit; times come from the desktop's clock.
    RunWatch(CReruZidavodovBoard& board, Desktop& desktop, std::uint32_t playTimeLimitMs);

    // The run watch's tick: takes the worker's progress and, when there was some, checks
    // the game and its window; the held button is checked at every tick. Cycles taken so
    // far are added to `cycles`.
    RunEnd Tick();
    // The play-time limit, measured from construction.
    RunEnd ClockTick() const;

    std::int64_t cycles = 0;

  private:
    // The primary button held still for HoldStopMs, counted from the last tick that saw it
    // up, or from the last drag.
    RunEnd WatchHold();

    CReruZidavodovBoard& board;
    Desktop& desktop;
    std::uint32_t started;
    std::uint32_t playTimeLimitMs;
    std::uint32_t holdMark;
    Point holdCursor;
    std::uint32_t holdAssistantMoves;
};

}  // namespace tarnwick
