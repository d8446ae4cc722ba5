#pragma once

#include <atomic>
#include <functional>

#include "platform/ForwardingDesktop.h"

namespace tarnwick {

// A desktop that passes everything on to another one and counts the button presses that
// reach a window other than the game's, judged by the window under the cursor at the press.
class PressRecordingDesktop final : public ForwardingDesktop {
  public:
    explicit PressRecordingDesktop(Desktop& inner) : ForwardingDesktop(inner) {}

    // Asked at each press, on the thread that presses.
    void WatchGameWindow(std::function<WindowId()> source) { gameWindow = std::move(source); }
    std::int32_t PressesOutside() const { return outside.load(); }

    bool SendMouse(const MouseInput& input) override;

  private:
    std::function<WindowId()> gameWindow;
    WindowId lastGameWindow = NoWindow;  // touched only by the thread that presses
    std::atomic<std::int32_t> outside{0};
};

}  // namespace tarnwick
