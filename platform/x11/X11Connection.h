#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <memory>
#include <string>

#include "base/Expected.h"

namespace tarnwick {

// One connection to an X display with the atoms the desktop needs, closed on destruction.
// xcb serialises requests itself, so the user-interface thread and a worker may share it.
class X11Connection {
  public:
    // Connects to `displayName` (the DISPLAY variable when empty), or says why the display
    // cannot be reached.
    static Expected<std::unique_ptr<X11Connection>> Open(const std::string& displayName);

    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Raw() const { return connection; }
    xcb_ewmh_connection_t* Ewmh() { return &ewmh; }
    const xcb_screen_t& Screen() const { return *screen; }
    xcb_window_t Root() const { return screen->root; }
    int ScreenNumber() const { return screenNumber; }
    xcb_atom_t WmStateAtom() const { return wmState; }
    // Whether the display runs on another machine, where shared memory cannot reach it.
    bool IsRemote() const { return remote; }

    // Empty while the connection works; otherwise why it broke. Once broken, every request
    // returns at once with no reply, so callers see empty results rather than a hang.
    std::string Failure() const;

    // Waits until the display has handled every request sent so far, and drops the errors
    // that requests without replies left in the event queue (a window gone before it was
    // raised, say) so that they do not pile up: this connection reads no events.
    void Sync();

  private:
    X11Connection() = default;

    xcb_connection_t* connection = nullptr;
    const xcb_screen_t* screen = nullptr;
    int screenNumber = 0;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    bool remote = false;
};

}  // namespace tarnwick
