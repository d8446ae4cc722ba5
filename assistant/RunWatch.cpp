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
    }
    return "none";
}

RunWatch::RunWatch(CReruZidavodovBoard& board, Desktop& desktop, std::uint32_t playTimeLimitMs)
    : board(board),
      desktop(desktop),
      started(desktop.TickCount()),
      playTimeLimitMs(playTimeLimitMs) {}

RunEnd RunWatch::Tick() {
    const std::int32_t progress = board.progressCounter.exchange(0);
    if (progress <= 0) {
        return RunEnd::None;
    }
    cycles += progress;
    if (board.Tracker().GameOverSeen() && !board.playAgain) {
        return RunEnd::GameOver;
    }
    const auto window = desktop.QueryWindow(board.lastGameWindow);
    if (!window || !window->visible || window->minimised) {
        return RunEnd::WindowGone;
    }
    if (!holdMarkSet) {
        holdMarkSet = true;
        holdMark = desktop.TickCount();
    }
    if (!desktop.IsPrimaryButtonHeld()) {
        holdMark = desktop.TickCount();
        return RunEnd::None;
    }
    // A button held while the mouse moves is a drag, not a request to stop.
    const Point cursor = desktop.CursorPosition();
    const auto distance = static_cast<float>(
        std::hypot(double(cursor.x - rememberedCursor.x), double(cursor.y - rememberedCursor.y)));
    if (distance > HoldMoveTolerance) {
        rememberedCursor = cursor;
        holdMark = desktop.TickCount();
    }
    return desktop.TickCount() - holdMark >= HoldStopMs ? RunEnd::ButtonHeld : RunEnd::None;
}

RunEnd RunWatch::ClockTick() const {
    if (playTimeLimitMs == 0) {
        return RunEnd::None;
    }
    return desktop.TickCount() - started >= playTimeLimitMs ? RunEnd::PlayTimeOver : RunEnd::None;
}

}  // namespace tarnwick
