#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Geometry.h"
#include "platform/sim/SimDesktop.h"
#include "table/PracticeTable.h"
#include "table/TableContent.h"

namespace tarnwick::test {

// The practice table in a plain X window of its own, for live-play tests on a private
// display: a thread paints the page and turns the window's button events into clicks on
// the game. The table's clock runs `speedUp` times faster than the real one, so that its
// animations and screens between games take a test's time, not a person's. At a device
// scale other than 1 the window fills a 1920 x 1080 screen and shows the page drawn at that
// scale, scrolled so that the whole game area is in sight.
class XcbTableHost {
  public:
    static constexpr Rect WindowRect = {120, 60, 120 + 1100, 60 + 780};
    static constexpr Rect ScaledWindowRect = {0, 0, 1920, 1080};
    static constexpr Point PageOrigin = {0, 88};
    static constexpr Point ScaledPageOrigin = {0, -60};

    XcbTableHost(const std::string& display, const TableSettings& settings, int speedUp,
                 const PageScale& scale = {});
    ~XcbTableHost();
    XcbTableHost(const XcbTableHost&) = delete;
    XcbTableHost& operator=(const XcbTableHost&) = delete;

    xcb_window_t Window() const { return window; }
    // Button presses the window has had so far.
    int Presses() const { return presses.load(); }
    // Closes the window, as a user closing the table would.
    void Close();
    // Moves the window (on a managed display, the manager decides where it ends up).
    void Move(Point topLeft);
    // Stops the painting thread and returns the games the table finished.
    std::vector<FinishedGame> Finish();

  private:
    void Run();
    void Paint();

    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    Rect windowArea;
    SimDesktop clock;
    std::shared_ptr<TableContent> content;
    int speedUp = 1;
    std::atomic<bool> stop{false};
    std::atomic<bool> closeRequested{false};
    std::atomic<int> presses{0};
    std::thread painter;
};

}  // namespace tarnwick::test
