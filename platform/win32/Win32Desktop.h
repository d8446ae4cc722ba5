#pragma once

#include <memory>

#include "platform/Desktop.h"

namespace tarnwick {

class Win32ScreenCapture;

// The Windows desktop: the window list through EnumWindows, capture by BitBlt from the
// screen into one reused DIB section, input through SendInput. The process declares itself
// per-monitor DPI aware (in its manifest), so every coordinate here is a physical pixel. The
// header names no Windows type, so that the programs that choose a backend include no
// system header.
class Win32Desktop final : public Desktop {
  public:
    Win32Desktop();
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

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
    std::unique_ptr<Win32ScreenCapture> capture;
};

}  // namespace tarnwick
