#pragma once

#include <windows.h>

#include <mutex>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Copies screen rectangles through one DIB section that grows to the largest rectangle asked
// for and is then reused, so a capture allocates nothing in the system. Safe to call from
// several threads; they take turns.
class Win32ScreenCapture {
  public:
    Win32ScreenCapture() = default;
    ~Win32ScreenCapture();
    Win32ScreenCapture(const Win32ScreenCapture&) = delete;
    Win32ScreenCapture& operator=(const Win32ScreenCapture&) = delete;

    // False, leaving `out` untouched, for an empty rectangle or when the system refuses.
    bool Capture(const Rect& screen, PixelBuffer& out);

  private:
    bool EnsureSection(LONG width, LONG height);

    std::mutex mutex;
    HDC memory = nullptr;
    HBITMAP section = nullptr;
    HGDIOBJ previous = nullptr;
    void* bits = nullptr;
    LONG sectionWidth = 0;
    LONG sectionHeight = 0;
};

}  // namespace tarnwick
