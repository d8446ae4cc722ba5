#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "table/PracticeTable.h"

namespace tarnwick {

// Where an auto-play run plays: the desktop with the table on it, what the table itself
// recorded of the games it finished, and the clicks that missed the game's window.
class AutoPlayTarget {
  public:
    virtual ~AutoPlayTarget() = default;

    virtual Desktop& GetDesktop() = 0;
    // The assistant's own window, never taken for the game; NoWindow when it has none.
    virtual WindowId AssistantWindow() const = 0;
    // The games the table has finished so far, oldest first; nullopt when the table's
    // records cannot be seen, so that only the assistant's own count is reported.
    virtual std::optional<std::vector<FinishedGame>> FinishedGames() = 0;
    // Waits between two searches for the game's window.
    virtual void WaitForWindow(std::uint32_t milliseconds) = 0;
    // Tells the target which window the assistant plays in at the moment of each click
    // (called on the thread that clicks).
    virtual void WatchGameWindow(std::function<WindowId()> gameWindow) = 0;
    // Button presses that reached another window than the game's, so far.
    virtual std::int32_t ClicksOutside() const = 0;
    // Whether the user asked the run to stop (Ctrl+C).
    virtual bool StopRequested() const = 0;
};

}  // namespace tarnwick
