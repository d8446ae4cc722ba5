/*
 * Copies a screen rectangle in two hops: BitBlt from the desktop into the top-left corner of a
 * kept 32-bit DIB section, then row by row into the caller's buffer. EnsureSection has to succeed
 * before the pixels are touched, as it may replace both the section and the address of its bits.
 */
#include "platform/win32/Win32ScreenCapture.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

namespace {

// The virtual screen: every monitor, in desktop coordinates.
Rect VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

Win32ScreenCapture::~Win32ScreenCapture() {
    if (memory != nullptr) {
        // A bitmap cannot be deleted while selected into a DC, so the DC's original one goes back
        // first.
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    if (section != nullptr) {
        DeleteObject(section);
    }
}

bool Win32ScreenCapture::EnsureSection(LONG width, LONG height) {
    if (section != nullptr && width <= sectionWidth && height <= sectionHeight) {
        return true;
    }
    // Neither side shrinks: after 800 by 600, a request for 1000 by 400 makes a section of 1000 by
    // 600.
    width = std::max(width, sectionWidth);
    height = std::max(height, sectionHeight);
    if (memory == nullptr && (memory = CreateCompatibleDC(nullptr)) == nullptr) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows, as PixelBuffer keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* newBits = nullptr;
    HBITMAP grown = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &newBits, nullptr, 0);
    if (grown == nullptr) {
        return false;
    }
    // The first time this returns the DC's original bitmap, kept for the destructor; later it
    // returns the old section, which is then free to be deleted. A failure before this point
    // leaves the old section in use.
    HGDIOBJ old = SelectObject(memory, grown);
    if (section == nullptr) {
        previous = old;
    } else {
        DeleteObject(section);
    }
    section = grown;
    bits = newBits;
    sectionWidth = width;
    sectionHeight = height;
    return true;
}

bool Win32ScreenCapture::Capture(const Rect& screen, PixelBuffer& out) {
    if (screen.IsEmpty()) {
        return false;
    }
    // Held until the rows are copied out, since another capture would overwrite or replace the
    // section.
    const std::lock_guard<std::mutex> lock(mutex);
    if (!EnsureSection(screen.Width(), screen.Height())) {
        return false;
    }
    // Parts outside every monitor stay black.
    const std::size_t sectionStride = static_cast<std::size_t>(sectionWidth) * 4;
    // Rows are stepped by the section's width, not the request's: in a section 1000 wide they lie
    // 4000 bytes apart even when 800 pixels are wanted.
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (std::int32_t y = 0; y < screen.Height(); ++y) {
        std::memset(rows + y * sectionStride, 0, static_cast<std::size_t>(screen.Width()) * 4);
    }
    const Rect shown = Intersect(screen, VirtualScreen());
    if (!shown.IsEmpty()) {
        HDC desktop = GetDC(nullptr);
        if (desktop == nullptr) {
            return false;
        }
        // The offset keeps the visible part in its place: a request starting 100 pixels left of
        // the virtual screen is filled from column 100. CAPTUREBLT brings in layered windows.
        const BOOL copied =
            BitBlt(memory, shown.left - screen.left, shown.top - screen.top, shown.Width(),
                   shown.Height(), desktop, shown.left, shown.top, SRCCOPY | CAPTUREBLT);
        ReleaseDC(nullptr, desktop);
        if (!copied) {
            return false;
        }
        // GDI may batch its drawing, so it must be flushed before the bits are read directly.
        GdiFlush();
    }
    out.Resize(screen.Width(), screen.Height());
    for (std::int32_t y = 0; y < out.height; ++y) {
        std::memcpy(out.Row(y), rows + y * sectionStride, static_cast<std::size_t>(out.stride));
    }
    return true;
}

}  // namespace tarnwick
