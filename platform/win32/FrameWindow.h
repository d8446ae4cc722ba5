#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// A plain top-level window that shows a picture one screen pixel per picture pixel, with a
// line of text below it, and reports the mouse, keys and a steady tick. The window is exactly
// as large as the picture and the line; it does not resize. The header names no Windows type.
class FrameWindow {
  public:
    struct Handlers {
        std::function<void(Point pixel)> press;  // the primary button went down
        std::function<void(Point pixel)> moved;  // the pointer moved over the picture
        std::function<void()> left;              // the pointer left the window
        std::function<void()> tick;              // every tick
        // A key went down: its virtual key code, and whether Ctrl was held.
        std::function<void(std::uint16_t key, bool control)> key;
    };

    FrameWindow(const std::string& title, Size pictureSize, std::uint32_t tickMs,
                Handlers handlers);
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    // Shows `picture` (of the size given at the start) from the next paint on.
    void ShowPicture(const PixelBuffer& picture);
    void ShowStatus(const std::string& text);
    void Close();
    // Shows the window and handles its messages until it is closed; the process's exit
    // status.
    int Run();

  private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace tarnwick
