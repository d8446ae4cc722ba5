#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "image/PageScale.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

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

// The game area inside the browser window: which window shows the game, where its
// anchor marker sits and at which device scale the browser draws the page. Every capture
// rectangle and click point is derived from the anchor and the scale. A page drawn scaled
// is read through the window's picture sampled back to one pixel per page pixel, in which
// the anchor and every game-area point keep their coordinates at 100 %. It remembers what it found
// from one locating pass to the next (the confirmed window, the search region, the window's size,
// the pending zoom reset); each board has its own. Not safe for two threads at once: its owner
// serialises the calls.
class GameScreen {
  public:
    explicit GameScreen(Desktop& desktop);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // The program's own window is never taken for the game.
    void SetOwnWindow(WindowId window) { ownWindow = window; }
    // The path by which the zoom reset's keys go out: the owner's one input path, which
    // may refuse them (false), as a stopped run does. Without one no key is ever sent.
    using KeyPath = std::function<bool(const std::vector<KeyInput>&)>;
    void SetKeyPath(KeyPath path) { keyPath = std::move(path); }

    // Chooses the window that shows the game. False when none is fit.
    bool SelectGameWindow();
    // Captures the chosen window and looks for the anchor in it, one region per call until
    // found, then only around the last place: at 100 %, else at the common scales, each at
    // every placement, until the game is found exactly at one; from then on only at that scale
    // until the window changes or is resized. True when found; the anchor is (0, 0)
    // otherwise.
    bool LocateGameArea();
    // Whether the small marker beside the game area is shown in the last pass's capture.
    bool CheckBlankOutMarker() const;

    // Takes a game area located by other means, at 100 %: for callers that know where the
    // game is.
    void AssumeLocated(WindowId gameWindow, Point gameAnchor);
    // Forgets the anchor; the next pass searches the region after `afterRegion` (0 to 6).
    void RestartSearch(std::int32_t afterRegion);

    WindowId Window() const { return window; }
    // Page coordinates of the window, the same as window coordinates at 100 %; (0, 0)
    // while the game is not located.
    Point Anchor() const { return anchor; }
    bool IsLocated() const { return anchor.x != 0 || anchor.y != 0; }
    // The whole chosen window as the last locating pass captured it, sampled back to one
    // pixel per page pixel when the page is scaled.
    const PixelBuffer& WindowCapture() const {
        return scale.IsUnit() ? windowCapture : pageCapture;
    }
    // How the page lies in the window: the identity at 100 %.
    const PageScale& Scale() const { return scale; }
    // The scale of a capture of CaptureRect(), relative to its top-left pixel.
    PageScale GameAreaScale() const;
    // The scale in percent at which an unlocked pass saw the game in this window without
    // being able to read it exactly (a page drawn smoothed); 0 once found, or in another
    // window or size.
    std::int32_t SeenPercent() const { return seenPercent; }
    WindowId LockedWindow() const { return lockedWindow; }
    bool AnchorLocked() const { return anchorLocked; }
    // The region the last pass searched: 1 to 6, or 7 around a locked anchor.
    std::int32_t SearchedRegion() const { return regionCounter; }
    // A newly chosen window still waits for the browser's zoom reset.
    bool ZoomResetPending() const { return zoomResetPending; }

    // The game area's rectangle on the screen, from the window's place, the anchor and the
    // scale.
    Rect CaptureRect() const;
    // The screen point of a click given in the game's click coordinates: the middle of the
    // scaled pixel.
    Point ClickPointToScreen(Point click) const;
    // The screen point of a point in the chosen window's page coordinates.
    Point PagePointToScreen(Point point) const;

  private:
    void ResetZoomIfDue();
    // Looks for the anchor in the region (window coordinates, corners included) of the
    // window's capture at the scale the window showed the game at, or at every scale while
    // none is known.
    std::optional<Point> FindAnchor(const Rect& region);
    // At a scale, the locked pass captures only the part of the window the reader looks at
    // around the anchor, which is a fraction of a window drawn at 200 %, and looks for the
    // anchor in the region (page coordinates) at the locked placement.
    std::optional<Point> FindAroundLockedAnchor(const Rect& windowRect, const Rect& region);

    Desktop& desktop;
    KeyPath keyPath;
    WindowId window = NoWindow;
    Point anchor;
    WindowId ownWindow = NoWindow;
    // The window in which the game area was last confirmed. While it is still a visible,
    // restored window it is taken again without any search.
    WindowId lockedWindow = NoWindow;
    bool anchorLocked = false;  // anchor found last time, window kept size and identity
    bool zoomResetPending = false;
    std::uint32_t windowChangeTick = 0;
    WindowId lastLocatedWindow = NoWindow;
    Rect previousWindowRect;
    std::int32_t regionCounter = 0;  // search region of the last pass: 1 to 6, 7 when locked
    PixelBuffer windowCapture;
    PageScale scale;
    // The window showed the game at `scale`'s ratio: later searches keep to it.
    bool scaleSettled = false;
    std::int32_t seenPercent = 0;
    PixelBuffer pageCapture;  // windowCapture sampled back at `scale`, when that is not 100 %
};

}  // namespace tarnwick
