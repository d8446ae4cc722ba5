/*
 * Wraps a handful of shell, sound, clock, keyboard and GDI calls as free functions that keep no
 * state between calls. Both OpenWithShell overloads meet in OpenWide once their target is wide
 * text. Text drawing is the one longer path: the affected pixels go into a temporary bitmap, GDI
 * draws over them, and they are copied back.
 */
#include "platform/win32/DesktopServices.h"

#include <windows.h>
// After windows.h, whose types they use.
#include <mmsystem.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/win32/WideText.h"

namespace tarnwick {

namespace {

bool OpenWide(const std::wstring& target) {
    // Values above 32 mean success; the rest are error codes.
    const auto result = reinterpret_cast<std::intptr_t>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace

bool OpenWithShell(const std::string& target) {
    return OpenWide(WideFromUtf8(target));
}

bool OpenWithShell(const std::filesystem::path& target) {
    return OpenWide(target.wstring());
}

void PlaySoundFile(const std::filesystem::path& file) {
    // SND_NODEFAULT keeps Windows from playing its default sound when the file cannot be found.
    PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

LocalTime LocalNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

bool ControlKeyHeld() {
    // The high bit says the key is down at this moment; the low bit has another meaning, so it is
    // masked off.
    return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

void DrawTextIntoPixels(PixelBuffer& target, const Rect& box, std::string_view text,
                        COLORREF colour, int fontPixels, bool bold) {
    if (target.width <= 0 || target.height <= 0 || box.IsEmpty()) {
        return;
    }
    // A DIB section of the box's size takes the rows, the text is drawn on them and they
    // go back: the renderer never sees the rest of the picture.
    const Rect clipped{std::max(box.left, 0), std::max(box.top, 0),
                       std::min(box.right, target.width), std::min(box.bottom, target.height)};
    if (clipped.IsEmpty()) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = clipped.Width();
    // A negative height makes the bitmap top-down, so its row 0 matches the first clipped row of
    // the target.
    info.bmiHeader.biHeight = -clipped.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr || bits == nullptr) {
        DeleteDC(dc);
        return;
    }
    // At four bytes a pixel, each row is already a multiple of four bytes, so the bitmap has no
    // padding between rows.
    const std::size_t rowBytes = static_cast<std::size_t>(clipped.Width()) * 4;
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (std::int32_t y = 0; y < clipped.Height(); ++y) {
        // The existing pixels go in first because the text is drawn with a transparent background
        // and its smoothed edges blend with what lies beneath.
        std::copy_n(target.Row(clipped.top + y) + clipped.left * 4, rowBytes, rows + y * rowBytes);
    }
    const HGDIOBJ oldBitmap = SelectObject(dc, section);
    const HFONT font = CreateFontW(fontPixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    // The text is laid out in the unclipped box, so clipping cuts it and does not move it. With
    // box.left at -10, clipped.left is 0 and area.left is -10: the text's first ten pixels fall
    // outside the bitmap.
    RECT area{box.left - clipped.left, box.top - clipped.top, box.right - clipped.left,
              box.bottom - clipped.top};
    const std::wstring wide = WideFromUtf8(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // GDI may batch its drawing, so it must be flushed before the bitmap's memory is read
    // directly.
    GdiFlush();
    for (std::int32_t y = 0; y < clipped.Height(); ++y) {
        std::copy_n(rows + y * rowBytes, rowBytes, target.Row(clipped.top + y) + clipped.left * 4);
    }
    // The old objects go back first, since a font or bitmap should not be deleted while a device
    // context still has it selected.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(section);
    DeleteDC(dc);
}

}  // namespace tarnwick
