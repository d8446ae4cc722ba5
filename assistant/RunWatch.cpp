#include "assistant/RunWatch.h"

#include <cmath>

namespace tarnwick {

const char* RunEndName(RunEnd end) {
    switch (end) {
        case RunEnd::None:
            return "none";
        case RunEnd::GameOver:
            return "game over";
        case RunEnd::WindowGone:
            return "game window gone";
        case RunEnd::ButtonHeld:
            return "mouse button held";
        case RunEnd::PlayTimeOver:
            return "play time over";
        case RunEnd::NoGameFound:
            return "no game window found";
    }
    return "none";
}

RunWatch::RunWatch(CReruZidavodovBoard& board, Desktop& desktop, std::uint32_t playTimeLimitMs)
    : board(board),
      desktop(desktop),
      started(desktop.TickCount()),
      playTimeLimitMs(playTimeLimitMs),
      holdMark(started),
      holdCursor(desktop.CursorPosition()),
      holdAssistantMoves(board.PointerMovesByAssistant()) {}

RunEnd RunWatch::Tick() {
    const std::int32_t progress = board.progressCounter.exchange(0);
    if (progress > 0) {
        cycles += progress;
        if (board.State()->tracker.GameOverSeen() && !board.playAgain) {
            return RunEnd::GameOver;
        }
        const auto window = desktop.QueryWindow(board.lastGameWindow);
        if (!window || !window->visible || window->minimised) {
            return RunEnd::WindowGone;
        }
    }
    // The hold is watched at every tick, progress or not: while the button is down the
    // worker reads nothing and its cycles may be slow to come.
    return WatchHold();
}

RunEnd RunWatch::WatchHold() {
    const std::uint32_t now = desktop.TickCount();
    const Point cursor = desktop.CursorPosition();
    const std::uint32_t assistantMoves = board.PointerMovesByAssistant();
    // A button the assistant holds down in a click is no user's hold. Which it is must be
    // told at the moment the button is read: on the simulated desktop's clock seconds may
    // pass between two ticks, and counting from the last tick that saw the button up would
    // make the first click seen after such a gap a long hold.
    const std::uint32_t changesBefore = board.Input().ButtonChanges();
    const bool held = desktop.IsPrimaryButtonHeld();
    const std::uint32_t changesAfter = board.Input().ButtonChanges();
    const bool assistantsClick = changesBefore % 2 == 1 || changesAfter != changesBefore;
    if (!held || assistantsClick) {
        // The hold, when it comes, counts from here, and from where the user's pointer is.
        holdMark = now;
    } else if (assistantMoves == holdAssistantMoves &&
               std::hypot(double(cursor.x - holdCursor.x), double(cursor.y - holdCursor.y)) >
                   HoldMoveTolerance) {
        holdMark = now;  // a button held while the mouse moves is a drag, not a request to stop
    }
    // A move the assistant made (a click it was making when the button went down) is
    // neither a drag nor the end of one.
    holdCursor = cursor;
    holdAssistantMoves = assistantMoves;
    return now - holdMark >= HoldStopMs ? RunEnd::ButtonHeld : RunEnd::None;
}

RunEnd RunWatch::ClockTick() const {
    if (playTimeLimitMs == 0) {
        return RunEnd::None;
    }
    return desktop.TickCount() - started >= playTimeLimitMs ? RunEnd::PlayTimeOver : RunEnd::None;
}

}  // namespace tarnwick
