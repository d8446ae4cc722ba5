#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Desktop.h"

namespace tarnwick {

class TableContent;

// The desktop the assistant works on, with what keeps it alive.
struct AppDesktop {
    std::unique_ptr<Desktop> desktop;
    // Set on the simulated desktop: the practice table shown in its browser window.
    std::shared_ptr<TableContent> table;
    WindowId tableWindow = kNoWindow;
    // Set on the simulated desktop, whose clock runs only when told: the window moves it on
    // with the wall clock so that the table's timed screens pass.
    std::function<void(std::uint32_t milliseconds)> advanceClock;
    // The assistant's own window as the desktop knows it, never taken for the game.
    WindowId ownWindow = kNoWindow;
};

// Chooses the backend. A real desktop backend plugs in here; until one is built the
// assistant works on the simulated desktop with the practice table open in a browser
// window, so that every command can be tried.
AppDesktop MakeAppDesktop();

// The simulated desktop with the practice table dealt from `seed`, its first game on the
// board.
AppDesktop MakePracticeDesktop(std::uint64_t seed);

}  // namespace tarnwick
