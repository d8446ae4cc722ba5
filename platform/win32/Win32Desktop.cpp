/*
 * Carries out the desktop operations with Win32 calls, using the HWND's own value as the window
 * id. Listing windows takes two passes: an enumeration callback collects the handles, then each is
 * described and those that no longer exist are dropped. Mouse and key input is turned into one
 * INPUT record per call. Screen capture is passed on to a single Win32ScreenCapture that lives as
 * long as the object.
 */
#include "platform/win32/Win32Desktop.h"

#include <windows.h>

#include <array>
#include <cstdint>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32ScreenCapture.h"

namespace tarnwick {

namespace {

HWND ToHandle(WindowId window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

WindowId ToId(HWND window) {
    return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

std::string WindowTitle(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    // The reported length can exceed the real one, and the title may change between the two calls,
    // so the string is cut to what was copied. The extra place holds the terminator.
    const int copied = GetWindowTextW(window, title.data(), length + 1);
    title.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8FromWide(title);
}

std::string WindowClass(HWND window) {
    // Class names are at most 256 characters long.
    std::array<wchar_t, 257> name{};
    const int copied = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return Utf8FromWide(std::wstring_view(name.data(), copied > 0 ? copied : 0));
}

std::optional<WindowInfo> Describe(HWND window) {
    RECT rect{};
    if (!::IsWindow(window) || !GetWindowRect(window, &rect)) {
        return std::nullopt;
    }
    WindowInfo info;
    info.id = ToId(window);
    // GA_PARENT gives the real parent and not the owner, so an owned dialog counts as top-level.
    // For a top-level window that parent is the desktop, reported here as NoWindow.
    const HWND parent = GetAncestor(window, GA_PARENT);
    info.parent = parent == GetDesktopWindow() ? NoWindow : ToId(parent);
    info.title = WindowTitle(window);
    info.className = WindowClass(window);
    info.rect = {rect.left, rect.top, rect.right, rect.bottom};
    info.visible = IsWindowVisible(window) != FALSE;
    info.minimised = IsIconic(window) != FALSE;
    return info;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    // TRUE keeps the enumeration going; FALSE would end it after this window.
    return TRUE;
}

std::vector<WindowInfo> DescribeAll(const std::vector<HWND>& windows) {
    std::vector<WindowInfo> infos;
    infos.reserve(windows.size());
    for (HWND window : windows) {
        // A window may close between the enumeration and this look at it.
        if (std::optional<WindowInfo> info = Describe(window)) {
            infos.push_back(std::move(*info));
        }
    }
    return infos;
}

bool Send(INPUT input) {
    return SendInput(1, &input, sizeof input) == 1;
}

// Absolute mouse positions go to SendInput in 1/65536ths of the virtual screen; rounding up
// makes the system's own rounding down land on the pixel meant.
LONG Normalised(LONG position, int origin, int extent) {
    if (extent <= 0) {
        return 0;
    }
    // Worked in 64 bits, as the product can exceed 32. With origin -1920 and extent 1920, position
    // -1820 has offset 100 and gives 3414, which the system maps back to 100; rounding down would
    // give 3413 and land on 99.
    const std::int64_t offset = static_cast<std::int64_t>(position) - origin;
    return static_cast<LONG>((offset * 65536 + extent - 1) / extent);
}

DWORD ButtonFlag(MouseButton button, bool down) {
    switch (button) {
        case MouseButton::Left:
            return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        case MouseButton::Right:
            return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        case MouseButton::Middle:
            return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    }
    return 0;
}

}  // namespace

Win32Desktop::Win32Desktop() : capture(std::make_unique<Win32ScreenCapture>()) {}

// Defined here, where Win32ScreenCapture is a complete type, as the unique_ptr needs to delete it.
Win32Desktop::~Win32Desktop() = default;

WindowId Win32Desktop::DesktopWindow() const {
    return ToId(GetDesktopWindow());
}

std::vector<WindowInfo> Win32Desktop::ListTopLevelWindows() const {
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return DescribeAll(windows);
}

std::vector<WindowInfo> Win32Desktop::ListChildWindows(WindowId parent) const {
    std::vector<HWND> windows;
    // EnumChildWindows given a null parent lists the top-level windows instead, so the handle is
    // tested first. For a real parent it also lists the children's own children, at every depth.
    if (::IsWindow(ToHandle(parent))) {
        EnumChildWindows(ToHandle(parent), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    }
    return DescribeAll(windows);
}

std::optional<WindowInfo> Win32Desktop::QueryWindow(WindowId window) const {
    return window == NoWindow ? std::nullopt : Describe(ToHandle(window));
}

bool Win32Desktop::IsWindow(WindowId window) const {
    return window != NoWindow && ::IsWindow(ToHandle(window)) != FALSE;
}

WindowId Win32Desktop::WindowFromPoint(Point screen) const {
    const HWND hit = ::WindowFromPoint(POINT{screen.x, screen.y});
    // The window hit may be a control deep inside another, so GA_ROOT climbs to its top-level
    // window. A point over no window yields the desktop.
    const HWND topLevel = hit == nullptr ? nullptr : GetAncestor(hit, GA_ROOT);
    return topLevel == nullptr ? DesktopWindow() : ToId(topLevel);
}

WindowId Win32Desktop::ForegroundWindow() const {
    return ToId(GetForegroundWindow());
}

void Win32Desktop::BringToFront(WindowId window) {
    const HWND handle = ToHandle(window);
    // Bringing a window to the foreground does not undo its minimising, so that comes first.
    if (IsIconic(handle)) {
        ShowWindow(handle, SW_RESTORE);
    }
    SetForegroundWindow(handle);
    BringWindowToTop(handle);
}

bool Win32Desktop::CaptureScreen(const Rect& screen, PixelBuffer& out) const {
    return capture->Capture(screen, out);
}

int Win32Desktop::ColourDepth() const {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return 0;
    }
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return bits;
}

Size Win32Desktop::ScreenSize() const {
    // This is the primary monitor alone, whereas SendMouse scales over the virtual screen of all
    // monitors.
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool Win32Desktop::SendMouse(const MouseInput& input) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    if (input.action == MouseAction::Move) {
        event.mi.dx = Normalised(input.position.x, GetSystemMetrics(SM_XVIRTUALSCREEN),
                                 GetSystemMetrics(SM_CXVIRTUALSCREEN));
        event.mi.dy = Normalised(input.position.y, GetSystemMetrics(SM_YVIRTUALSCREEN),
                                 GetSystemMetrics(SM_CYVIRTUALSCREEN));
        // Without VIRTUALDESK the system would spread the coordinates over the primary monitor
        // only, which does not match the virtual screen extents used above.
        event.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    } else {
        // A button event carries no position and acts where the pointer is, so the Move has to be
        // sent before it.
        event.mi.dwFlags = ButtonFlag(input.button, input.action == MouseAction::ButtonDown);
    }
    return Send(event);
}

bool Win32Desktop::SendKey(const KeyInput& input) {
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = input.key;
    event.ki.dwFlags = input.down ? 0 : KEYEVENTF_KEYUP;
    return Send(event);
}

Point Win32Desktop::CursorPosition() const {
    POINT cursor{};
    GetCursorPos(&cursor);
    return {cursor.x, cursor.y};
}

bool Win32Desktop::IsPrimaryButtonHeld() const {
    // GetAsyncKeyState reads the physical buttons, so the swap is ours to apply.
    const int primary = AreButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON;
    // The high bit says the button is down now; the low bit, about presses since an earlier call,
    // is ignored.
    return (GetAsyncKeyState(primary) & 0x8000) != 0;
}

bool Win32Desktop::AreButtonsSwapped() const {
    return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

std::uint32_t Win32Desktop::TickCount() const {
    // The count wraps to 0 after about 49.7 days. Unsigned subtraction still gives the elapsed
    // time: from 4294967290 to 4 is 10 ms.
    return GetTickCount();
}

void Win32Desktop::Sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

}  // namespace tarnwick
