#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/x11/XcbReply.h"

namespace tarnwick::test {

// A plain X client of its own, standing for the other programs on the display: it makes
// windows, paints them and watches the input they get. Its windows go with it.
class XcbTestClient {
  public:
    explicit XcbTestClient(const std::string& display);
    ~XcbTestClient();
    XcbTestClient(const XcbTestClient&) = delete;
    XcbTestClient& operator=(const XcbTestClient&) = delete;

    struct WindowSetup {
        Rect rect;
        std::uint32_t colour = 0xFFFFFF;  // 0xRRGGBB, the window's background
        std::string utf8Title = {};       // _NET_WM_NAME, when not empty
        std::string legacyTitle = {};     // WM_NAME, when not empty
        std::string instance = {};        // WM_CLASS, when `className` is not empty
        std::string className = {};
        bool overrideRedirect = false;
        bool map = true;
    };

    xcb_connection_t* Raw() const { return connection; }
    xcb_window_t Root() const { return screen->root; }

    xcb_window_t CreateWindow(const WindowSetup& setup, xcb_window_t parent = XCB_WINDOW_NONE);
    void FillRect(xcb_window_t window, const Rect& rect, std::uint32_t colour);
    void Destroy(xcb_window_t window);
    void Raise(xcb_window_t window);
    // Sets a property of 32-bit values (a list of windows, WM_STATE) as a window manager
    // would, or deletes it.
    void SetProperty(xcb_window_t window, const std::string& name, const std::string& type,
                     const std::vector<std::uint32_t>& values);
    void DeleteProperty(xcb_window_t window, const std::string& name);
    // Swaps the first and third buttons in the pointer mapping, as a left-handed user does.
    void SwapButtons(bool swapped);
    // The root's children, bottom of the stacking order first, as X reports them.
    std::vector<xcb_window_t> RootChildren();
    xcb_atom_t Atom(const std::string& name);
    // Waits for the display to handle everything sent so far.
    void Sync();
    // The next event of one of the given response types; nullptr once none is queued.
    XcbReply<xcb_generic_event_t> NextEvent(std::uint8_t type);

  private:
    xcb_connection_t* connection = nullptr;
    const xcb_screen_t* screen = nullptr;
    xcb_gcontext_t gc = 0;
};

}  // namespace tarnwick::test
