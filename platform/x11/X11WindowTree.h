#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <vector>

#include "platform/x11/X11Connection.h"

namespace tarnwick {

struct X11Tree {
    xcb_window_t parent = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> children;  // bottom of the stacking order first
};

// A window the user sees as one of the desktop's windows, and the root's child that holds
// it: the frame a window manager drew around it, or the window itself when nothing frames it.
struct X11Client {
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_window_t frame = XCB_WINDOW_NONE;
};

// The display's tree of windows read for the desktop's window list: which windows are the
// programs' own (the clients) and which the frames around them. Managers publish different
// parts of this, so each way of telling is tried in turn.
class X11WindowTree {
  public:
    explicit X11WindowTree(X11Connection& connection) : x(connection) {}

    std::optional<X11Tree> Query(xcb_window_t window) const;

    // For each window, the root's child that holds it; nullopt for a window that is gone or
    // not under the root.
    std::vector<std::optional<xcb_window_t>> FramesOf(
        const std::vector<xcb_window_t>& windows) const;

    // The clients, top of the stacking order first. With an EWMH manager (`managerRuns`):
    // its stacking list, else its client list put in the order of the frames among the
    // root's children. Otherwise each of the root's children that is not a menu or tooltip
    // stands for the client inside it that carries WM_STATE (ICCCM managers mark their
    // clients so), or, shown and holding none, for itself (no manager at all).
    std::vector<X11Client> ClientsTopFirst(bool managerRuns) const;

  private:
    // A list of windows the manager keeps on the root; nullopt when it keeps none.
    std::optional<std::vector<xcb_window_t>> RootList(xcb_atom_t property) const;
    std::vector<X11Client> StackedByFrames(const std::vector<xcb_window_t>& clients,
                                           const X11Tree& root) const;
    std::vector<X11Client> MarkedClients(const X11Tree& root) const;
    // For each frame, the first window at or below it that carries WM_STATE, searched
    // breadth first.
    std::vector<std::optional<xcb_window_t>> FindMarked(
        const std::vector<xcb_window_t>& frames) const;

    X11Connection& x;
};

}  // namespace tarnwick
