#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace tarnwick {

// How one click on the game is paced, in milliseconds between its steps.
struct ClickTiming {
    std::uint32_t settleMs = 0;      // after the cursor reached the point, before the press
    std::uint32_t holdMs = 0;        // the button is held this long,
    std::uint32_t holdSpreadMs = 0;  // plus a random part below this, as a hand's press varies
    std::uint32_t releaseMs = 0;     // after the release, before the cursor goes back
    // The point is sent again before each button event, for games that take a click only
    // when its button events come with a position.
    bool repeatPosition = false;
};

// The one path by which the assistant clicks and types: a primary-button click at a screen
// point (the right button when the user swapped them), after which the cursor goes back to
// where the user left it, or a sequence of keys.
class GameInput {
  public:
    explicit GameInput(Desktop& desktop) : desktop(desktop) {}

    // False when the user held the button down before the press could be sent: then nothing
    // was pressed.
    bool Click(Point screen, const ClickTiming& timing);
    // Sends key presses and releases in order (a shortcut such as Ctrl+0).
    void PressKeys(const std::vector<KeyInput>& keys);

    // A random point of `area` (right and bottom excluded; an empty area gives its corner).
    // Each thread draws its own sequence, the same in every run.
    static Point RandomPointIn(const Rect& area);

    // How often the assistant has moved the pointer: a watcher that sees the count change
    // knows a move it saw was not the user's.
    std::uint32_t PointerMoves() const { return pointerMoves; }
    // Counts the assistant's button presses and releases: odd while it holds the button down,
    // so a watcher that reads it before and after it reads the button tells the assistant's
    // clicks from the user's hold.
    std::uint32_t ButtonChanges() const { return buttonChanges; }

  private:
    void MoveTo(Point screen);

    Desktop& desktop;
    std::atomic<std::uint32_t> pointerMoves = 0;
    std::atomic<std::uint32_t> buttonChanges = 0;
};

}  // namespace tarnwick
