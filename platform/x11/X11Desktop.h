#pragma once

#include <memory>
#include <string>

#include "base/Expected.h"
#include "platform/Desktop.h"

namespace tarnwick {

// The desktop of an X display, through xcb: window list and activation by way of the
// window manager (EWMH) where one runs, capture through MIT-SHM, input through XTEST.
// When the connection breaks, every query returns an empty result and every action
// fails; Failure() then says why. The header names no X type, so that the programs that
// choose a backend include no system header.
class X11Desktop final : public Desktop {
  public:
    enum class CaptureMethod { SharedMemory, GetImage };

    struct Options {
        std::string display;  // empty: the DISPLAY variable
        bool allowSharedMemory = true;
    };

    // The desktop of the display, or why it cannot be opened.
    static Expected<std::unique_ptr<X11Desktop>> Open(const Options& options);

    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // Empty while the connection works.
    std::string Failure() const;
    CaptureMethod ActiveCaptureMethod() const;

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
    struct Parts;
    explicit X11Desktop(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts;
};

}  // namespace tarnwick
