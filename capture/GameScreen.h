#pragma once

#include <cstdint>

#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "recognition/TextRecog.h"

namespace tarnwick {

// Values the locator keeps from one locating pass to the next. They belong to the
// process, like the one game it watches; the board locates from one thread at a time.
extern bool AnchorLocked;               // anchor found last time, window kept size and identity
extern bool ZoomResetPending;           // a new game window still needs its zoom reset
extern std::uint32_t WindowChangeTick;  // tick of the last change of game window
extern WindowId LastLocatedWindow;
extern Rect PreviousWindowRect;
extern std::int32_t RegionCounter;  // search region of the next pass: 1 to 6, 7 when locked

// Forgets everything the locator and the window finder remembered, as at program start:
// for a session on a new desktop within the same process.
void ResetLocatorState();

// Geometry of the game area, fixed by the game's page: the captured area and the offsets
// from the anchor (window coordinates) to the capture's top-left corner and to the origin
// of click coordinates. A click point lies 8 pixels left of and 6 above the capture pixel
// with the same numbers.
namespace GameArea {
inline constexpr std::int32_t Width = 570;
inline constexpr std::int32_t Height = 380;
inline constexpr Point CaptureOffset = {-585, -42};
inline constexpr Point ClickOffset = {-593, -48};
}  // namespace GameArea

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

    // The game area's rectangle on the screen, from the window's place and the anchor.
    Rect CaptureRect() const;
    // The screen point of a click given in the game's click coordinates.
    Point ClickPointToScreen(Point click) const;

    // The score shown above the play-again button; 0 when nothing is readable there.
    std::int32_t ReadGameOverScore();

    WindowId window = kNoWindow;
    TextRecog textRecog;  // reads the play-again screen's score
    Point anchor;         // window coordinates; (0, 0) while the game is not located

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
