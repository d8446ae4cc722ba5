#pragma once

#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Input.h"
#include "platform/x11/X11Windows.h"

namespace tarnwick {

// The desktop of an X display, through xcb: window list and activation by way of the
// window manager (EWMH) where one runs, capture through MIT-SHM, input through XTEST.
// When the connection breaks, every query returns an empty result and every action
// fails; Failure() then says why.
class X11Desktop final : public Desktop {
  public:
    struct Options {
        std::string display;  // empty: the DISPLAY variable
        bool allowSharedMemory = true;
    };

    // nullptr with a one-line reason in `error` when the display cannot be opened.
    static std::unique_ptr<X11Desktop> Open(const Options& options, std::string& error);

    // Empty while the connection works.
    std::string Failure() const { return connection->Failure(); }
    X11Capture::Method CaptureMethod() const { return capture.ActiveMethod(); }

    WindowId DesktopWindow() const override;
    std::vector<WindowInfo> ListTopLevelWindows() const override;
    std::vector<WindowInfo> ListChildWindows(WindowId parent) const override;
    std::optional<WindowInfo> QueryWindow(WindowId window) const override;
    bool IsWindow(WindowId window) const override;
    WindowId WindowFromPoint(Point screen) const override;
    WindowId ForegroundWindow() const override;
    void BringToFront(WindowId window) override;
    bool CaptureScreen(const Rect& screen, PixelBuffer& out) const override;
    int ColourDepth() const override;
    Size ScreenSize() const override;
    bool SendMouse(const MouseInput& input) override;
    bool SendKey(const KeyInput& input) override;
    Point CursorPosition() const override;
    bool IsPrimaryButtonHeld() const override;
    bool AreButtonsSwapped() const override;
    std::uint32_t TickCount() const override;
    void Sleep(std::uint32_t milliseconds) override;

  private:
    X11Desktop(std::unique_ptr<X11Connection> connection, bool allowSharedMemory);

    std::unique_ptr<X11Connection> connection;
    X11Windows windows;
    // Capture keeps a segment and a lock but changes nothing the caller can see.
    mutable X11Capture capture;
    X11Input input;
};

}  // namespace tarnwick
