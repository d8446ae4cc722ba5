#pragma once

#include <atomic>
#include <functional>

#include "platform/Desktop.h"

namespace tarnwick {

// A desktop that passes everything on to another one and counts the button presses that
// reach a window other than the game's, judged by the window under the cursor at the press.
class PressRecordingDesktop final : public Desktop {
  public:
    explicit PressRecordingDesktop(Desktop& inner) : inner(inner) {}

    // Asked at each press, on the thread that presses.
    void WatchGameWindow(std::function<WindowId()> source) { gameWindow = std::move(source); }
    std::int32_t PressesOutside() const { return outside.load(); }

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
    bool CaptureScreen(const Rect& screen, PixelBuffer& out) const override {
        return inner.CaptureScreen(screen, out);
    }
    int ColourDepth() const override { return inner.ColourDepth(); }
    Size ScreenSize() const override { return inner.ScreenSize(); }
    bool SendMouse(const MouseInput& input) override;
    bool SendKey(const KeyInput& input) override { return inner.SendKey(input); }
    Point CursorPosition() const override { return inner.CursorPosition(); }
    bool IsPrimaryButtonHeld() const override { return inner.IsPrimaryButtonHeld(); }
    bool AreButtonsSwapped() const override { return inner.AreButtonsSwapped(); }
    std::uint32_t TickCount() const override { return inner.TickCount(); }
    void Sleep(std::uint32_t milliseconds) override { inner.Sleep(milliseconds); }

  private:
    Desktop& inner;
    std::function<WindowId()> gameWindow;
    WindowId lastGameWindow = kNoWindow;  // touched only by the thread that presses
    std::atomic<std::int32_t> outside{0};
};

}  // namespace tarnwick
