#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/X11Connection.h"

namespace tarnwick {

// The window queries of the X desktop. Top-level windows are the clients a window manager
// lists (or, with none, the root's mapped children); their rectangle is that of the
// manager's frame around them, so it matches what the user sees on the screen.
class X11Windows {
  public:
    explicit X11Windows(X11Connection& connection) : x(connection) {}

    std::vector<WindowInfo> ListTopLevel() const;
    std::vector<WindowInfo> ListDescendants(WindowId parent) const;
    std::optional<WindowInfo> Query(WindowId window) const;
    WindowId AtPoint(Point screen) const;
    WindowId Foreground() const;
    void BringToFront(WindowId window);

    // Whether an EWMH window manager runs on the display now.
    bool HasWindowManager() const;

  private:
    struct Tree {
        xcb_window_t parent = XCB_WINDOW_NONE;
        std::vector<xcb_window_t> children;  // bottom of the stacking order first
    };

    std::optional<Tree> QueryTree(xcb_window_t window) const;
    // The window's ancestor just below the root: the manager's frame, or the window itself.
    std::optional<xcb_window_t> FrameOf(xcb_window_t window, xcb_window_t parent) const;
    std::optional<WindowInfo> Describe(xcb_window_t window, bool knownTopLevel) const;
    std::optional<Rect> FrameRect(xcb_window_t frame) const;
    std::optional<Rect> ScreenRect(xcb_window_t window) const;
    void AppendDescendants(xcb_window_t window, std::vector<WindowInfo>& out) const;

    X11Connection& x;
};

}  // namespace tarnwick
