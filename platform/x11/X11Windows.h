#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowTree.h"

namespace tarnwick {

// The window queries of the X desktop. Top-level windows are the programs' own windows, as
// the window manager knows them (or, with none, the root's shown children); their
// rectangle is that of the manager's frame around them, so it matches what the user sees
// on the screen.
class X11Windows {
  public:
    explicit X11Windows(X11Connection& connection) : x(connection), windowTree(connection) {}

    std::vector<WindowInfo> ListTopLevel() const;
    std::vector<WindowInfo> ListDescendants(WindowId parent) const;
    std::optional<WindowInfo> Query(WindowId window) const;
    WindowId AtPoint(Point screen) const;
    WindowId Foreground() const;
    void BringToFront(WindowId window);

    // Whether an EWMH window manager runs on the display now.
    bool HasWindowManager() const;

  private:
    // A top-level window is described with the frame around it (`frame` known from the
    // window list, or looked up when not given); a child window with its own rectangle.
    std::optional<WindowInfo> Describe(xcb_window_t window,
                                       std::optional<xcb_window_t> frame) const;
    std::optional<Rect> FrameRect(xcb_window_t frame) const;
    std::optional<Rect> ScreenRect(xcb_window_t window) const;
    void AppendDescendants(xcb_window_t window, std::vector<WindowInfo>& out) const;

    X11Connection& x;
    X11WindowTree windowTree;
};

}  // namespace tarnwick
