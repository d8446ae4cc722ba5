#include "assistant/GameInput.h"

#include <random>

namespace tarnwick {

namespace {

std::uint32_t RandomBelow(std::uint32_t bound) {
    thread_local std::minstd_rand generator;
    return static_cast<std::uint32_t>(generator() % bound);
}

// A random offset in [0, to - from); 0 when that range is empty.
std::int32_t RandomOffset(std::int32_t from, std::int32_t to) {
    const std::int64_t span = std::int64_t{to} - from;
    return span > 0 ? static_cast<std::int32_t>(RandomBelow(static_cast<std::uint32_t>(span))) : 0;
}

}  // namespace

bool GameInput::Click(Point screen, const ClickTiming& timing) {
    const MouseButton primary =
        desktop.AreButtonsSwapped() ? MouseButton::Right : MouseButton::Left;
    const Point saved = desktop.CursorPosition();
    MoveTo(screen);
    desktop.Sleep(timing.settleMs);
    if (timing.repeatPosition) {
        MoveTo(screen);
    }
    // A user who pressed while the cursor was on its way keeps their press: ours would merge
    // with it and our release would end it, so that a hold meant to stop the run never counts.
    if (desktop.IsPrimaryButtonHeld()) {
        MoveTo(saved);
        return false;
    }
    ++buttonChanges;  // odd from before the press is sent
    desktop.SendMouse({MouseAction::ButtonDown, primary, {}});
    const std::uint32_t spread = timing.holdSpreadMs > 0 ? RandomBelow(timing.holdSpreadMs) : 0;
    desktop.Sleep(timing.holdMs + spread);
    if (timing.repeatPosition) {
        MoveTo(screen);
    }
    desktop.SendMouse({MouseAction::ButtonUp, primary, {}});
    ++buttonChanges;  // even again once the release is sent
    desktop.Sleep(timing.releaseMs);
    MoveTo(saved);
    return true;
}

void GameInput::PressKeys(const std::vector<KeyInput>& keys) {
    for (const KeyInput& key : keys) {
        desktop.SendKey(key);
    }
}

Point GameInput::RandomPointIn(const Rect& area) {
    const std::int32_t x = area.left + RandomOffset(area.left, area.right);
    return {x, area.top + RandomOffset(area.top, area.bottom)};
}

void GameInput::MoveTo(Point screen) {
    ++pointerMoves;
    desktop.SendMouse({MouseAction::Move, MouseButton::Left, screen});
}

}  // namespace tarnwick
