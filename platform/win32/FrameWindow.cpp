/*
 * Runs a fixed-size window whose messages are turned into calls to the handlers given at
 * construction. The constructor creates the window with the State as its creation parameter, and
 * WindowProcedureOf connects the two. ShowPicture and ShowStatus only store new content and
 * invalidate their part of the window; Paint draws it when the paint message comes. Run starts the
 * tick timer, shows the window and dispatches messages until the destroyed window posts the quit
 * message.
 */
#include "platform/win32/FrameWindow.h"

#include <windows.h>

#include "platform/win32/WideText.h"
#include "platform/win32/WindowProcedure.h"

namespace tarnwick {

namespace {

constexpr wchar_t ClassName[] = L"TarnwickFrameWindow";
constexpr int StatusHeight = 22;
constexpr UINT_PTR TickTimer = 1;

}  // namespace

// Everything the window's messages work on. It is held by pointer, so its address stays the same
// for as long as the window refers to it.
struct FrameWindow::State {
    Handlers handlers;
    Size size;
    std::uint32_t tickMs = 15;
    PixelBuffer picture;
    std::wstring status;
    HWND window = nullptr;
    bool trackingLeave = false;

    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    void Paint();
    void TrackLeave();
};

namespace {

Point PixelFrom(LPARAM l) {
    // The low and high words are signed client coordinates.
    return {static_cast<std::int16_t>(LOWORD(l)), static_cast<std::int16_t>(HIWORD(l))};
}

}  // namespace

LRESULT FrameWindow::State::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_TIMER:
            // Handlers are optional: an empty one is skipped here and in the cases below.
            if (w == TickTimer && handlers.tick) {
                handlers.tick();
            }
            return 0;
        case WM_LBUTTONDOWN:
            // The primary button, after any swap the user set.
            if (handlers.press) {
                handlers.press(PixelFrom(l));
            }
            return 0;
        case WM_MOUSEMOVE:
            TrackLeave();
            if (handlers.moved) {
                handlers.moved(PixelFrom(l));
            }
            return 0;
        case WM_MOUSELEAVE:
            // Windows drops the tracking request once it has sent this message, so the flag is
            // cleared and the next move asks again.
            trackingLeave = false;
            if (handlers.left) {
                handlers.left();
            }
            return 0;
        case WM_KEYDOWN:
            if (handlers.key) {
                handlers.key(static_cast<std::uint16_t>(w),
                             (GetKeyState(VK_CONTROL) & 0x8000) != 0);
            }
            return 0;
        case WM_DESTROY:
            KillTimer(window, TickTimer);
            // Puts the quit message in the queue, which ends the loop in Run with status 0.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, w, l);
    }
}

void FrameWindow::State::TrackLeave() {
    if (trackingLeave) {
        return;
    }
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    // When the request fails the flag stays false, so the next mouse move tries again.
    trackingLeave = TrackMouseEvent(&track) != FALSE;
}

void FrameWindow::State::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    // A picture of any other size is not drawn; the status line below is painted either way.
    if (picture.width == size.width && picture.height == size.height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        // The bitmap is described by its stride, so padded rows still line up: a stride of 416
        // bytes gives 104 pixels, of which only picture.width are drawn.
        info.bmiHeader.biWidth = picture.stride / 4;
        info.bmiHeader.biHeight = -picture.height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(
            dc, 0, 0, static_cast<DWORD>(picture.width), static_cast<DWORD>(picture.height), 0, 0,
            0, static_cast<UINT>(picture.height), picture.bytes.data(), &info, DIB_RGB_COLORS);
    }
    // The status strip starts right below the picture: with a height of 480 it takes rows 480 to
    // 501.
    RECT line{0, size.height, size.width, size.height + StatusHeight};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
    line.left += 6;
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, status.c_str(), static_cast<int>(status.size()), &line,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    EndPaint(window, &paint);
}

FrameWindow::FrameWindow(const std::string& title, Size pictureSize, std::uint32_t tickMs,
                         Handlers handlers)
    : state(std::make_unique<State>()) {
    // The state is filled before the window is created, because CreateWindowExW already sends
    // messages to the window procedure before it returns.
    state->handlers = std::move(handlers);
    state->size = pictureSize;
    state->tickMs = tickMs;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedureOf<State>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);  // fails harmlessly when a second window registers again

    // Without a sizing border or a maximise box the user cannot resize the window.
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, pictureSize.width, pictureSize.height + StatusHeight};
    // Grows the wanted client area to the outer window size. The left and top edges may become
    // negative, so the size is taken as a difference of edges.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window =
        CreateWindowExW(0, ClassName, WideFromUtf8(title).c_str(), style, CW_USEDEFAULT,
                        CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                        nullptr, instance, state.get());
    state->window = window;
}

FrameWindow::~FrameWindow() {
    // DestroyWindow sends WM_DESTROY to Handle before it returns; the state is still alive then,
    // as members go only after this body.
    if (state->window != nullptr && IsWindow(state->window)) {
        DestroyWindow(state->window);
    }
}

void FrameWindow::ShowPicture(const PixelBuffer& picture) {
    state->picture = picture;
    const RECT area{0, 0, state->size.width, state->size.height};
    InvalidateRect(state->window, &area, FALSE);
}

void FrameWindow::ShowStatus(const std::string& text) {
    state->status = WideFromUtf8(text);
    const RECT line{0, state->size.height, state->size.width, state->size.height + StatusHeight};
    InvalidateRect(state->window, &line, FALSE);
}

void FrameWindow::Close() {
    // Posted and not sent, so a handler can call Close and return first. The default procedure
    // then destroys the window, which leads to WM_DESTROY.
    PostMessageW(state->window, WM_CLOSE, 0, 0);
}

int FrameWindow::Run() {
    // The constructor does not report a failed creation; it shows up here as status 1.
    if (state->window == nullptr) {
        return 1;
    }
    SetTimer(state->window, TickTimer, state->tickMs, nullptr);
    ShowWindow(state->window, SW_SHOWNORMAL);
    UpdateWindow(state->window);
    MSG message{};
    // GetMessageW returns 0 for the quit message and -1 on an error, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The destructor then finds no window left to destroy.
    state->window = nullptr;
    return static_cast<int>(message.wParam);
}

}  // namespace tarnwick
