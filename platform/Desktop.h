#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Opaque window identity; NoWindow is never a window.
using WindowId = std::uint64_t;
inline constexpr WindowId NoWindow = 0;

struct WindowInfo {
    WindowId id = NoWindow;
    WindowId parent = NoWindow;  // NoWindow for top-level windows
    std::string title;
    std::string className;
    Rect rect;  // screen coordinates, frame included
    bool visible = false;
    bool minimised = false;
};

// Everything the assistant needs from the windowing system: the window list, screen
// capture, input injection, the cursor and the clock. One backend per system; the
// simulated one runs the whole program in memory. Implementations are safe to call from
// the user-interface thread and one worker thread at the same time. Queries about a window
// that has gone away return empty results rather than failing.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // The root window that all top-level windows sit on; it is never a game candidate.
    virtual WindowId DesktopWindow() const = 0;

    // Top-level windows, top of the stacking order first, hidden and minimised included.
    virtual std::vector<WindowInfo> ListTopLevelWindows() const = 0;
    // All descendants of a window (children, their children, ...), in creation order.
    virtual std::vector<WindowInfo> ListChildWindows(WindowId parent) const = 0;
    virtual std::optional<WindowInfo> QueryWindow(WindowId window) const = 0;
    virtual bool IsWindow(WindowId window) const = 0;
    // The top-level window visible at a screen point, or DesktopWindow() where none is.
    virtual WindowId WindowFromPoint(Point screen) const = 0;

    virtual WindowId ForegroundWindow() const = 0;
    // Raises a top-level window to the top of the stacking order and gives it the focus.
    virtual void BringToFront(WindowId window) = 0;

    // Copies the screen rectangle as it is shown now; parts outside the screen are black.
    // Fails, leaving `out` untouched, for an empty rectangle.
    virtual bool CaptureScreen(const Rect& screen, PixelBuffer& out) const = 0;
    // Bits per pixel of the display (8 on a palette display, which the reader refuses).
    virtual int ColourDepth() const = 0;
    virtual Size ScreenSize() const = 0;

    virtual bool SendMouse(const MouseInput& input) = 0;
    virtual bool SendKey(const KeyInput& input) = 0;
    virtual Point CursorPosition() const = 0;
    // Whether the primary button (the right one when swapped) is down at this moment.
    virtual bool IsPrimaryButtonHeld() const = 0;
    virtual bool AreButtonsSwapped() const = 0;

    // Milliseconds since some start; wraps around, so compare differences only.
    virtual std::uint32_t TickCount() const = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace tarnwick
