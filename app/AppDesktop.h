#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/Expected.h"
#include "platform/Desktop.h"
#include "platform/DesktopKind.h"

namespace tarnwick {

class TableContent;

// The desktop the assistant works on, with what keeps it alive.
struct AppDesktop {
    std::unique_ptr<Desktop> desktop;
    // Set on the simulated desktop: the practice table shown in its browser window.
    std::shared_ptr<TableContent> table;
    WindowId tableWindow = NoWindow;
    // Set on the simulated desktop, whose clock runs only when told: the window moves it on
    // with the wall clock so that the table's timed screens pass.
    std::function<void(std::uint32_t milliseconds)> advanceClock;
    // The assistant's own window as the desktop knows it, never taken for the game.
    WindowId ownWindow = NoWindow;
    // On a real display the assistant's window is one of the desktop's own windows: its
    // native id is the id to register instead of `ownWindow`.
    bool ownWindowIsNative = false;
};

// Opens the desktop of `kind`: the X display, or the simulated desktop with the practice
// table open in a browser window (for tests and demos); or says why there is none.
Expected<AppDesktop> MakeAppDesktop(DesktopKind kind);

// The simulated desktop with the practice table dealt from `seed`, its first game on the
// board.
AppDesktop MakePracticeDesktop(std::uint64_t seed);

}  // namespace tarnwick
