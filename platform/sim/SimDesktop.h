#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/Desktop.h"
#include "platform/PixelColour.h"
#include "platform/sim/SimWindowContent.h"

namespace tarnwick {

struct SimWindowSetup {
    std::string title;
    std::string className;
    Rect rect;  // screen coordinates for a top-level window, parent-relative for a child
    bool visible = true;
    bool minimised = false;
};

// One input event as it was sent, with the virtual time and the window that received it
// (NoWindow for cursor moves and for events that reached no window).
struct SimInputRecord {
    std::uint32_t tick = 0;
    WindowId target = NoWindow;
    std::variant<MouseInput, KeyInput> input;
};

// A desktop held in memory: windows with their stacking order and contents, a cursor,
// mouse buttons and a virtual clock. Sleep advances the clock at once, so long waits cost
// nothing and every run is repeatable. Every operation takes one recursive lock, so a
// worker thread and the test (or a window content calling back) can use it together.
class SimDesktop final : public Desktop {
  public:
    // Colour of the desktop background and of windows without content.
    static constexpr COLORREF DefaultBackground = 0x00804000;
    static constexpr COLORREF PlainWindowColour = 0x00F0F0F0;

    explicit SimDesktop(Size screen = {1920, 1080});

    // Adds a top-level window on top of the stacking order (without giving it the focus).
    WindowId AddWindow(const SimWindowSetup& setup,
                       std::shared_ptr<SimWindowContent> content = nullptr);
    // Adds a child window; it is drawn by its top-level window's content, so it only
    // matters for child searches and for WindowFromPoint.
    WindowId AddChildWindow(WindowId parent, const SimWindowSetup& setup);
    // Removes a window with all its descendants.
    void RemoveWindow(WindowId window);

    void SetWindowRect(WindowId window, const Rect& rect);
    void SetVisible(WindowId window, bool visible);
    void SetMinimised(WindowId window, bool minimised);
    void SetTitle(WindowId window, const std::string& title);

    void SetBackground(COLORREF colour);
    void SetColourDepth(int bitsPerPixel);
    void SetButtonsSwapped(bool swapped);
    // The user pressing or releasing a physical button, apart from synthetic input.
    void HoldButton(MouseButton button, bool held);
    // The user moving the mouse.
    void SetCursorPosition(Point screen);

    void SetTickCount(std::uint32_t tick);
    void AdvanceTime(std::uint32_t milliseconds);

    // Runs `inspect` with the desktop's lock held, so that another thread can look at a
    // window's content consistently while a worker uses the desktop.
    template <typename Inspect>
    void WithLock(Inspect inspect) const {
        std::lock_guard lock(mutex);
        inspect();
    }

    // Inputs the log keeps: far more than one test or one game sends, while a run of many
    // games does not make the desktop grow.
    static constexpr std::size_t InputLogCapacity = 4096;

    // The latest inputs, at most InputLogCapacity of them, oldest first.
    std::vector<SimInputRecord> InputLog() const;
    // Mouse button presses that reached anything but `window` (another window or none), all
    // of them since the start or the last ClearInputLog, not only those the log still holds.
    std::int64_t ButtonPressesOutside(WindowId window) const;
    void ClearInputLog();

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
    struct SimWindow {
        WindowInfo info;  // rect kept parent-relative for children
        std::shared_ptr<SimWindowContent> content;
        std::vector<WindowId> children;
        // Kept between captures so that a large window is not allocated anew every time,
        // and reused as it is while its content says nothing can have changed.
        mutable PixelBuffer canvas;
        mutable bool canvasCurrent = false;
        mutable std::uint32_t canvasTick = 0;
    };

    static constexpr int ButtonCount = 3;

    const SimWindow* Find(WindowId window) const;
    SimWindow* Find(WindowId window);
    WindowInfo ScreenInfo(const SimWindow& window) const;
    Point ScreenOrigin(const SimWindow& window) const;
    bool IsShown(const SimWindow& window) const;
    WindowId DeepestChildAt(const SimWindow& window, Point screen) const;
    WindowId TopLevelAt(Point screen) const;
    void AppendDescendants(const SimWindow& window, std::vector<WindowInfo>& out) const;
    void DropFocusIfGone();
    void Log(WindowId target, std::variant<MouseInput, KeyInput> input);

    mutable std::recursive_mutex mutex;
    Size screenSize;
    COLORREF background = DefaultBackground;
    int colourDepth = 32;
    std::map<WindowId, SimWindow> windows;
    std::vector<WindowId> stacking;  // top-level windows, top first
    WindowId nextId = 2;             // 1 is the desktop window
    WindowId foreground = NoWindow;
    Point cursor;
    bool swapped = false;
    bool userHeld[ButtonCount] = {false, false, false};
    bool syntheticHeld[ButtonCount] = {false, false, false};
    std::uint32_t tick = 0;
    std::deque<SimInputRecord> inputLog;
    std::map<WindowId, std::int64_t> buttonPresses;  // by the window each reached
};

}  // namespace tarnwick
