#pragma once

#include <cstdint>

#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Input.h"

namespace tarnwick {

// Values the locator keeps from one locating pass to the next. They belong to the
// process, like the one game it watches; the board locates from one thread at a time.
extern bool AnchorLocked;               // anchor found last time, window kept size and identity
extern bool ZoomResetPending;           // a new game window still needs its zoom reset
extern std::uint32_t WindowChangeTick;  // tick of the last change of game window
extern WindowId LastLocatedWindow;
extern Rect PreviousWindowRect;
extern std::int32_t RegionCounter;  // search region of the next pass: 1 to 6, 7 when locked

// The game area inside the browser window: which window shows the game and where its
// anchor marker sits. Every capture rectangle and click point is derived from the anchor.
class GameScreen {
  public:
    GameScreen() = default;
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Chooses the window that shows the game; sets `window`. False when none is fit.
    bool SelectGameWindow();
    // Looks for the anchor in the chosen window, one region per call until found, then
    // only around the last place. True when found; `anchor` is (0, 0) otherwise.
    bool LocateGameArea();
    // Whether the small marker beside the game area is shown.
    bool CheckBlankOutMarker();
    // Whether the play-again button is on screen; with `click` it is also pressed.
    bool FindPlayAgainButton(bool click);

    WindowId window = kNoWindow;
    // The text reader for the play-again screen's score (textRecog) joins here when the
    // screen reading is built; nothing in locating needs it.
    Point anchor;  // window coordinates; (0, 0) while the game is not located

  private:
    // Looks for the play-again button's left edge in the region (inclusive) and checks the
    // label and rim colours beside it. Uses the caller's SearchTolerance.
    bool FindConfirmedPlayAgainEdge(const Rect& region, Point& edge);
    void ResetZoomIfDue();
};

// Clicks a random point of the rectangle from (left, top) to (right, bottom), both
// excluded, in window coordinates. `button` is the logical button; it is swapped when the
// user has swapped the mouse buttons. False, sending nothing, when the window is gone.
bool ClickRandomInRect(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom, MouseButton button, bool restoreCursor,
                       bool doubleClick, std::uint32_t waitAfter, std::uint32_t waitBefore);

// Moves the cursor to a screen point with one absolute move.
bool MoveCursorTo(std::int32_t x, std::int32_t y);

}  // namespace tarnwick
