/*
 * Wraps another desktop behind the same interface, handing arguments and results through
 * unchanged. The wrapper's only state is a reference, so the wrapped desktop must outlive it, and
 * a forwarded call is as thread-safe as the wrapped desktop makes it. Overrides in a derived class
 * act on calls made through the wrapper; calls the inner desktop makes on itself do not come back
 * through them.
 */
#pragma once

#include "platform/Desktop.h"

namespace tarnwick {

// A desktop that passes every call on to another one; a derived class overrides the calls
// it wants to watch or hold.
class ForwardingDesktop : public Desktop {
  public:
    explicit ForwardingDesktop(Desktop& inner) : inner(inner) {}

    WindowId DesktopWindow() const override { return inner.DesktopWindow(); }
    std::vector<WindowInfo> ListTopLevelWindows() const override {
        return inner.ListTopLevelWindows();
    }
    std::vector<WindowInfo> ListChildWindows(WindowId parent) const override {
        return inner.ListChildWindows(parent);
    }
    std::optional<WindowInfo> QueryWindow(WindowId window) const override {
        return inner.QueryWindow(window);
    }
    bool IsWindow(WindowId window) const override { return inner.IsWindow(window); }
    WindowId WindowFromPoint(Point screen) const override { return inner.WindowFromPoint(screen); }
    WindowId ForegroundWindow() const override { return inner.ForegroundWindow(); }
    void BringToFront(WindowId window) override { inner.BringToFront(window); }
    // The caller's own buffer is handed on, so a failed capture leaves it as the inner desktop
    // left it.
    bool CaptureScreen(const Rect& screen, PixelBuffer& out) const override {
        return inner.CaptureScreen(screen, out);
    }
    int ColourDepth() const override { return inner.ColourDepth(); }
    Size ScreenSize() const override { return inner.ScreenSize(); }
    bool SendMouse(const MouseInput& input) override { return inner.SendMouse(input); }
    bool SendKey(const KeyInput& input) override { return inner.SendKey(input); }
    Point CursorPosition() const override { return inner.CursorPosition(); }
    bool IsPrimaryButtonHeld() const override { return inner.IsPrimaryButtonHeld(); }
    bool AreButtonsSwapped() const override { return inner.AreButtonsSwapped(); }
    std::uint32_t TickCount() const override { return inner.TickCount(); }
    void Sleep(std::uint32_t milliseconds) override { inner.Sleep(milliseconds); }

  protected:
    // Protected so that an override can do its own work and still pass the call on through
    // `inner`.
    Desktop& inner;
};

}  // namespace tarnwick
