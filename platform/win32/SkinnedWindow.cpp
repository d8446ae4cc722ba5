/*
 * Shows a window made from a dialog template whose face is painted from pixel buffers, texts and a
 * coloured strip, with owner-drawn buttons, menus and a tray icon. The public methods mostly store
 * what to show in the shared State and invalidate the area; State::Paint later composes it all
 * from there. Run pulls messages, lets PreTranslate watch the pointer over buttons, then lets the
 * dialog manager and the window handle them, and State::Handle turns them into calls on the
 * handlers. Buttons must go through PlaceButton before the other button methods affect them.
 * Destroying the window posts the quit message that ends Run.
 */
#include "platform/win32/SkinnedWindow.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <algorithm>
#include <map>

#include "platform/win32/WideText.h"
#include "platform/win32/WindowProcedure.h"

namespace tarnwick {

namespace {

// The class the dialog templates of skinned windows name.
constexpr wchar_t ClassName[] = L"TarnwickSkinnedWindow";
// Both private messages lie in the WM_APP range, because the dialog manager uses the first numbers
// after WM_USER for its own messages.
constexpr UINT TrayMessage = WM_APP + 1;
constexpr UINT CloseMessage = WM_APP + 2;
// The shell knows the icon by window and number together, so adding and deleting must use the same
// pair.
constexpr UINT TrayIconId = 1;

// Draws `picture` with its top-left at (x, y) in one transfer.
void DrawPicture(HDC dc, const PixelBuffer& picture, int x, int y) {
    // GDI is not asked to draw a picture without an area.
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    // The bitmap is described as wide as a row in memory, padding included, while the call below
    // copies just the visible columns. A picture 10 pixels wide with a stride of 48 bytes gives 12
    // here, and 10 are drawn.
    info.bmiHeader.biWidth = picture.stride / 4;
    info.bmiHeader.biHeight = -picture.height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(
        dc, x, y, static_cast<DWORD>(picture.width), static_cast<DWORD>(picture.height), 0, 0, 0,
        static_cast<UINT>(picture.height), picture.bytes.data(), &info, DIB_RGB_COLORS);
}

// The dialog procedure of a dialog whose class's window procedure hears every message first.
// Without one the dialog manager sends no WM_INITDIALOG, which brings the window its state.
INT_PTR CALLBACK LeaveToTheClass(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Command 0 makes a separator, so a real item needs another number; OnTray also reads 0 as nothing
// chosen. The caller owns the menu until it is attached to a bar.
HMENU BuildPopup(const std::vector<MenuEntry>& entries) {
    const HMENU menu = CreatePopupMenu();
    for (const MenuEntry& entry : entries) {
        if (entry.command == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(entry.command),
                        WideFromUtf8(entry.text).c_str());
        }
    }
    return menu;
}

}  // namespace

// Everything the window procedure and the public methods share. Its address is given to the window
// at creation, so it must stay in place and outlive the window. It owns the font, the icon and the
// tray menu.
struct SkinnedWindow::State {
    Handlers handlers;
    HWND window = nullptr;
    // The wanted size, which is also the size of the canvas that Paint composes.
    Size clientSize;
    PixelBuffer background;
    PixelBuffer inset;
    bool insetShown = false;
    Point insetAt;
    std::vector<TextBox> texts;
    // While this is empty no strip is painted.
    Rect strip;
    std::wstring stripText;
    COLORREF stripColour = 0;
    COLORREF stripBackground = 0;
    // While this is null, painting and measuring use the system's default font.
    HFONT font = nullptr;
    COLORREF textColour = 0;
    // Holds the buttons that PlaceButton found, by control number; others in the template are
    // unknown to the methods here.
    std::map<int, HWND> buttons;
    // The button whose leave message has been asked for, or null when the pointer is on none.
    HWND hoverButton = nullptr;
    HICON icon = nullptr;
    HMENU trayMenu = nullptr;
    // Tells whether the shell holds the icon, so that it is deleted once, by RemoveTrayIcon or at
    // WM_DESTROY.
    bool trayAdded = false;
    // Commands added to the window menu, which arrive as WM_SYSCOMMAND instead of WM_COMMAND.
    std::vector<int> windowMenuCommands;

    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    void OnDpiChanged(WPARAM w, LPARAM l);
    void Paint();
    void DrawButton(const DRAWITEMSTRUCT& item);
    void OnTray(LPARAM l);
    // Looks at a queued message before it is dispatched; true when it was taken here.
    bool PreTranslate(const MSG& message);
    int ButtonId(HWND button) const;
};

// Cases that return here keep the message from the dialog manager. The rest goes to DefDlgProcW,
// which gives dialogs their usual behaviour.
LRESULT SkinnedWindow::State::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_DRAWITEM:
            DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(w);
            // The dialog manager's Enter and Escape, which name no control of this window.
            if (l == 0 && (id == IDOK || id == IDCANCEL)) {
                if (id == IDCANCEL) {
                    // Escape takes the same road as the close box, so closeRequested hears of
                    // both. Enter does nothing here.
                    PostMessageW(window, WM_CLOSE, 0, 0);
                }
                return 0;
            }
            if (l != 0 && HIWORD(w) == BN_KILLFOCUS) {
                // The handler answers whether the button's picture has changed and needs a redraw.
                if (handlers.buttonFocusLost && handlers.buttonFocusLost(id)) {
                    InvalidateRect(reinterpret_cast<HWND>(l), nullptr, FALSE);
                }
                return 0;
            }
            // A click, a quick second click (owner-drawn buttons report it apart), a menu
            // item.
            const bool clicked = l == 0 || HIWORD(w) == BN_CLICKED || HIWORD(w) == BN_DOUBLECLICKED;
            if (clicked && handlers.command) {
                handlers.command(id);
            }
            return 0;
        }
        case WM_SYSCOMMAND:
            for (const int command : windowMenuCommands) {
                // The system uses the low four bits itself, so they are masked off. A command
                // 0x0110 arriving as 0x0112 still matches, but a command 0x0112 never could: these
                // numbers must be multiples of 16.
                if (static_cast<int>(w & 0xFFF0) == command) {
                    if (handlers.command) {
                        handlers.command(command);
                    }
                    return 0;
                }
            }
            // Moving, minimising and closing from the title bar depend on this default.
            return DefDlgProcW(window, message, w, l);
        case WM_SIZE:
            if (w == SIZE_MINIMIZED && handlers.minimised) {
                handlers.minimised();
            }
            return 0;
        case WM_TIMER:
            if (handlers.timer) {
                handlers.timer(static_cast<int>(w));
            }
            return 0;
        case TrayMessage:
            OnTray(l);
            return 0;
        case WM_DPICHANGED:
            OnDpiChanged(w, l);
            return 0;
        case WM_CLOSE:
            // With a handler the window stays open until the program calls Close. The message is
            // not passed on, because the dialog manager answers WM_CLOSE with a Cancel command,
            // which the WM_COMMAND case turns into WM_CLOSE again.
            if (handlers.closeRequested) {
                handlers.closeRequested();
            } else {
                DestroyWindow(window);
            }
            return 0;
        // Separate from WM_CLOSE, so that a close the program has decided on does not ask
        // closeRequested again.
        case CloseMessage:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            // Removed while the window handle is still valid; otherwise the icon would linger in
            // the tray after its window is gone.
            if (trayAdded) {
                NOTIFYICONDATAW data{};
                data.cbSize = sizeof data;
                data.hWnd = window;
                data.uID = TrayIconId;
                Shell_NotifyIconW(NIM_DELETE, &data);
                trayAdded = false;
            }
            // Ends the loop in Run, with 0 as its result.
            PostQuitMessage(0);
            return 0;
        default:
            return DefDlgProcW(window, message, w, l);
    }
}

void SkinnedWindow::State::OnDpiChanged(WPARAM w, LPARAM l) {
    // The window keeps its place on the new screen; its size is the program's to choose, since
    // the skin and the buttons are pictures of fixed pixels.
    const auto* suggested = reinterpret_cast<const RECT*>(l);
    // SWP_NOSIZE makes the two zeros for the size count for nothing.
    SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called after the move, so a handler that sets a new client size does so on the new screen.
    // The low word is the horizontal value and the high word the vertical: 0x00900090 gives 144
    // and 144.
    if (handlers.dpiChanged) {
        handlers.dpiChanged({LOWORD(w), HIWORD(w)});
    }
}

// Returns 0 for a window that is not a placed button, so a button numbered 0 would get no pointer
// reports.
int SkinnedWindow::State::ButtonId(HWND button) const {
    for (const auto& [id, handle] : buttons) {
        if (handle == button) {
            return id;
        }
    }
    return 0;
}

// Mouse messages over a button go to the button's own window and never reach Handle, so they are
// watched here in the queue. The result is false on each path, which leaves the button to handle
// its clicks as usual.
bool SkinnedWindow::State::PreTranslate(const MSG& message) {
    const int id = ButtonId(message.hwnd);
    if (id == 0 || !handlers.buttonPointer) {
        return false;
    }
    if (message.message == WM_MOUSEMOVE) {
        // False on the first move over a button and true on later ones, so the handler can tell
        // arriving from staying.
        const bool following = hoverButton == message.hwnd;
        if (!following) {
            // Told once when the pointer leaves, however it leaves.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, message.hwnd, 0};
            TrackMouseEvent(&track);
            // Remembered so that the leave message is asked for once per visit and not at each
            // move.
            hoverButton = message.hwnd;
        }
        const ButtonPointer pointer{.onButton = true,
                                    .primaryDown = (message.wParam & MK_LBUTTON) != 0,
                                    .programActive = GetActiveWindow() != nullptr,
                                    .following = following};
        if (handlers.buttonPointer(id, pointer)) {
            InvalidateRect(message.hwnd, nullptr, FALSE);
        }
    } else if (message.message == WM_MOUSELEAVE) {
        // Cleared before the handler runs; the next move over the same button then counts as a new
        // arrival and asks for a leave message again.
        hoverButton = nullptr;
        // A leave message carries no mouse button state, so the handler gets fixed values.
        if (handlers.buttonPointer(id, {.onButton = false,
                                        .primaryDown = false,
                                        .programActive = true,
                                        .following = true})) {
            InvalidateRect(message.hwnd, nullptr, FALSE);
        }
    }
    return false;
}

// Layers go down in a fixed order: face colour, background, inset, texts, strip. Later ones cover
// earlier ones.
void SkinnedWindow::State::Paint() {
    PAINTSTRUCT paint{};
    // Marks the window as painted, without which WM_PAINT would keep coming, and limits drawing to
    // the invalid area. The final copy may therefore name the whole client area.
    const HDC dc = BeginPaint(window, &paint);
    // Composed off screen and shown in one copy, so that nothing flickers.
    const HDC memory = CreateCompatibleDC(dc);
    // Made to match the window's DC and not the memory one, which starts with a monochrome bitmap
    // and would give a canvas without colour.
    const HBITMAP canvas = CreateCompatibleBitmap(dc, clientSize.width, clientSize.height);
    const HGDIOBJ oldBitmap = SelectObject(memory, canvas);
    const RECT all{0, 0, clientSize.width, clientSize.height};
    // Fills what the background picture does not reach. WM_ERASEBKGND is skipped, so old pixels
    // would otherwise stay.
    FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
    DrawPicture(memory, background, 0, 0);
    if (insetShown) {
        DrawPicture(memory, inset, insetAt.x, insetAt.y);
    }
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, textColour);
    const HGDIOBJ oldFont =
        SelectObject(memory, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    for (const TextBox& text : texts) {
        RECT box{text.box.left, text.box.top, text.box.right, text.box.bottom};
        const std::wstring wide = WideFromUtf8(text.text);
        // DT_NOPREFIX shows an ampersand as it is, instead of underlining the next letter.
        DrawTextW(memory, wide.c_str(), static_cast<int>(wide.size()), &box,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The strip fills its own box first, so its text stands on a plain colour whatever lies below.
    if (!strip.IsEmpty()) {
        RECT box{strip.left, strip.top, strip.right, strip.bottom};
        const HBRUSH brush = CreateSolidBrush(stripBackground);
        FillRect(memory, &box, brush);
        DeleteObject(brush);
        SetTextColor(memory, stripColour);
        DrawTextW(memory, stripText.c_str(), static_cast<int>(stripText.size()), &box,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The font must be out of the DC before SetTextFont or the destructor may delete it.
    SelectObject(memory, oldFont);
    BitBlt(dc, 0, 0, clientSize.width, clientSize.height, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, oldBitmap);
    DeleteObject(canvas);
    DeleteDC(memory);
    EndPaint(window, &paint);
}

void SkinnedWindow::State::DrawButton(const DRAWITEMSTRUCT& item) {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    // The handler lends the picture for this one drawing. A null pointer or an empty picture leads
    // to the plain button below.
    const PixelBuffer* picture =
        handlers.buttonPicture
            ? handlers.buttonPicture(static_cast<int>(item.CtlID), pressed, disabled)
            : nullptr;
    if (picture != nullptr && picture->width > 0) {
        // Drawn from the button's corner at the picture's own size; it is not stretched to the
        // button.
        DrawPicture(item.hDC, *picture, 0, 0);
        return;
    }
    // Without its pictures the button still says what it does.
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(item.hDC, &area, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // Holds 63 characters and the closing null; longer texts are cut.
    wchar_t text[64] = {};
    GetWindowTextW(item.hwndItem, text, 64);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(item.hDC, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The shell puts the mouse message itself in `l`. A double click brings two button releases and a
// double-click message, so trayActivated must bear being called several times in a row.
void SkinnedWindow::State::OnTray(LPARAM l) {
    const UINT mouse = static_cast<UINT>(l);
    if (mouse == WM_LBUTTONUP || mouse == WM_LBUTTONDBLCLK) {
        if (handlers.trayActivated) {
            handlers.trayActivated();
        }
        return;
    }
    if ((mouse == WM_RBUTTONUP || mouse == WM_CONTEXTMENU) && trayMenu != nullptr) {
        POINT at{};
        // The message carries no position, so the menu opens at the pointer.
        GetCursorPos(&at);
        // The menu closes when the user clicks elsewhere only if the window is in front.
        SetForegroundWindow(window);
        // TPM_RETURNCMD gives the choice back as the result and sends no WM_COMMAND. It is 0 when
        // the menu was closed without a choice.
        const int command = static_cast<int>(TrackPopupMenu(
            trayMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
        // An empty message makes the system finish the switch to this window; without it the next
        // menu may close as soon as it opens.
        PostMessageW(window, WM_NULL, 0, 0);
        if (command != 0 && handlers.command) {
            handlers.command(command);
        }
    }
}

SkinnedWindow::SkinnedWindow(int dialogTemplate, const std::string& title, Size clientSize,
                             Handlers handlers)
    : state(std::make_unique<State>()) {
    // The handlers and the size are in place before the window exists, because creating it already
    // sends messages that reach Handle.
    state->handlers = std::move(handlers);
    state->clientSize = clientSize;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedureOf<State, true>;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;  // the dialog manager's own words
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);  // fails harmlessly when a second window registers again

    // No owner is given, so the window stands on its own on the desktop. The last argument takes
    // the state to the window.
    const HWND window = CreateDialogParamW(instance, MAKEINTRESOURCEW(dialogTemplate), nullptr,
                                           LeaveToTheClass, reinterpret_cast<LPARAM>(state.get()));
    state->window = window;
    // The object stays usable as far as Run, which then returns 1.
    if (window == nullptr) {
        return;
    }
    SetWindowTextW(window, WideFromUtf8(title).c_str());
    // The skin and the buttons are pictures of fixed pixels: the window sizes itself on a
    // change of screen instead of letting the dialog manager scale its controls. Looked up,
    // as systems before Windows 10 1703 do not have it.
    using DpiBehaviour =
        BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    if (const auto setBehaviour = reinterpret_cast<DpiBehaviour>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")))) {
        // The first value says which settings to change and the second what they become, so
        // passing the same one twice switches them all on.
        setBehaviour(window, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
    }
    // The template gives its size in dialog units, which depend on the font; this replaces it with
    // exact pixels.
    SetClientSize(clientSize);
}

// The window goes first: its WM_DESTROY still runs through Handle and reads the state, and the
// window may still show the icon. After Run has ended the handle is null and just the owned
// objects are left.
SkinnedWindow::~SkinnedWindow() {
    if (state->window != nullptr && IsWindow(state->window)) {
        DestroyWindow(state->window);
    }
    if (state->font != nullptr) {
        DeleteObject(state->font);
    }
    if (state->trayMenu != nullptr) {
        DestroyMenu(state->trayMenu);
    }
    if (state->icon != nullptr) {
        DestroyIcon(state->icon);
    }
}

// Needs no window, so it can help choose a size before one is made. At 100 per cent scaling both
// values are 96.
SkinnedWindow::Dpi SkinnedWindow::ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const Dpi dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The form in which RunModalDialog takes its owner. It is 0 when no window could be made and again
// after Run has ended.
std::uint64_t SkinnedWindow::NativeId() const {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(state->window));
}

// AddTrayIcon uses the icon set here, so this comes first; an icon already in the tray is not
// changed.
void SkinnedWindow::SetIcon(const PixelBuffer& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    // The colour rows packed tight; an all-zero mask leaves every pixel opaque.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(picture.width) * 4 *
                                   static_cast<std::size_t>(picture.height));
    // Copied row by row because the picture's rows may be padded. At 10 pixels wide each row gives
    // 40 bytes, even if the stride is 48.
    for (std::int32_t y = 0; y < picture.height; ++y) {
        std::copy_n(picture.Row(y), picture.width * 4,
                    rows.data() + static_cast<std::size_t>(y) * picture.width * 4);
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = CreateBitmap(picture.width, picture.height, 1, 32, rows.data());
    info.hbmMask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
    // The icon gets its own copies of the two bitmaps, so both are deleted whether this succeeds
    // or not.
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (icon == nullptr) {
        return;
    }
    // The window only borrows the icon. The old one is destroyed after both sizes have been
    // switched to the new one, so the window never refers to a dead handle.
    SendMessageW(state->window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(state->window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (state->icon != nullptr) {
        DestroyIcon(state->icon);
    }
    // Kept for the tray and for the destructor, which frees it.
    state->icon = icon;
}

void SkinnedWindow::SetMenuBar(const std::vector<MenuColumn>& columns) {
    const HMENU bar = CreateMenu();
    for (const MenuColumn& column : columns) {
        // Once attached, a popup belongs to the bar and is destroyed along with it.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup(column.entries)),
                    WideFromUtf8(column.title).c_str());
    }
    const HMENU old = GetMenu(state->window);
    SetMenu(state->window, bar);
    // SetMenu does not free the bar it replaces. The new one belongs to the window and goes with
    // it.
    if (old != nullptr) {
        DestroyMenu(old);
    }
    // A menu bar takes its height from the client area, so the window is sized again to give it
    // back.
    SetClientSize(state->clientSize);
}

void SkinnedWindow::AddWindowMenuItem(const MenuEntry& entry) {
    // FALSE asks for this window's own copy of the menu, which may be changed. Each call adds a
    // separator above its item.
    const HMENU menu = GetSystemMenu(state->window, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(entry.command),
                WideFromUtf8(entry.text).c_str());
    // Without this entry Handle would pass the command to the system as an unknown one.
    state->windowMenuCommands.push_back(entry.command);
}

void SkinnedWindow::SetClientSize(Size size) {
    state->clientSize = size;
    RECT frame{0, 0, size.width, size.height};
    // Works out the outer size from the client size, the styles and one line of menu. Only the
    // width and height of the result are used, as its corner lies at negative coordinates.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(state->window, GWL_STYLE)),
                       GetMenu(state->window) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(state->window, GWL_EXSTYLE)));
    SetWindowPos(state->window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar too long for one line wraps, and takes that line from the client area.
    RECT client{};
    GetClientRect(state->window, &client);
    // If 200 was wanted and a second menu line of 20 leaves 180, this is 20, and the window is
    // made 20 taller.
    const int missing = size.height - (client.bottom - client.top);
    if (missing != 0) {
        SetWindowPos(state->window, nullptr, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top + missing,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // FALSE leaves out the erase step, as elsewhere here, because Paint fills the whole client
    // area.
    InvalidateRect(state->window, nullptr, FALSE);
}

// The picture does not change the size of the window; for one of another size SetClientSize must
// be called as well.
void SkinnedWindow::ShowBackground(const PixelBuffer& picture) {
    state->background = picture;
    InvalidateRect(state->window, nullptr, FALSE);
}

// A null picture hides the inset. The whole window is then redrawn, since `at` has replaced the
// place where the inset stood.
void SkinnedWindow::ShowInset(const PixelBuffer* picture, Point at) {
    state->insetShown = picture != nullptr;
    if (picture != nullptr) {
        state->inset = *picture;
    }
    state->insetAt = at;
    const RECT area{at.x, at.y, at.x + state->inset.width, at.y + state->inset.height};
    InvalidateRect(state->window, picture != nullptr ? &area : nullptr, FALSE);
}

void SkinnedWindow::SetTextFont(int fontPixels) {
    if (state->font != nullptr) {
        DeleteObject(state->font);
    }
    // A positive height means the full line cell in pixels, not the letters alone. If this fails
    // the font is null, and the default font takes over.
    state->font = CreateFontW(fontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, L"Arial");
    InvalidateRect(state->window, nullptr, FALSE);
}

void SkinnedWindow::ShowTexts(const std::vector<TextBox>& texts, COLORREF colour) {
    state->textColour = colour;
    // The old boxes are invalidated before the list is replaced, so a text that moves or
    // disappears is wiped from its former place.
    for (const TextBox& text : state->texts) {
        const RECT old{text.box.left, text.box.top, text.box.right, text.box.bottom};
        InvalidateRect(state->window, &old, FALSE);
    }
    state->texts = texts;
    for (const TextBox& text : state->texts) {
        const RECT box{text.box.left, text.box.top, text.box.right, text.box.bottom};
        InvalidateRect(state->window, &box, FALSE);
    }
}

// Both the old and the new place are redrawn. An empty area takes the strip away.
void SkinnedWindow::ShowStrip(Rect area, const std::wstring& text, COLORREF textColour,
                              COLORREF background) {
    const RECT old{state->strip.left, state->strip.top, state->strip.right, state->strip.bottom};
    InvalidateRect(state->window, &old, FALSE);
    state->strip = area;
    state->stripText = text;
    state->stripColour = textColour;
    state->stripBackground = background;
    const RECT now{area.left, area.top, area.right, area.bottom};
    InvalidateRect(state->window, &now, FALSE);
}

// Measures with the font Paint would use, so the result fits what is shown. The font is put back
// before the DC is released, which keeps it deletable.
int SkinnedWindow::TextWidth(const std::wstring& text) const {
    const HDC dc = GetDC(state->window);
    const HGDIOBJ oldFont =
        SelectObject(dc, state->font != nullptr ? state->font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, oldFont);
    ReleaseDC(state->window, dc);
    return size.cx;
}

// The button must already exist in the dialog template; a number not found there is ignored, and
// later calls for it do nothing. Placing the same button again simply gives it a new text and
// area.
void SkinnedWindow::PlaceButton(int id, const std::string& text, Rect area) {
    const HWND button = GetDlgItem(state->window, id);
    if (button == nullptr) {
        return;
    }
    SetWindowTextW(button, WideFromUtf8(text).c_str());
    SetWindowPos(button, nullptr, area.left, area.top, area.Width(), area.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    state->buttons[id] = button;
}

void SkinnedWindow::MoveButton(int id, Point topLeft) {
    if (const auto found = state->buttons.find(id); found != state->buttons.end()) {
        SetWindowPos(found->second, nullptr, topLeft.x, topLeft.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The change of state makes the button redraw itself, and DrawButton then sees it as disabled.
void SkinnedWindow::EnableButton(int id, bool enabled) {
    if (const auto found = state->buttons.find(id); found != state->buttons.end()) {
        EnableWindow(found->second, enabled ? TRUE : FALSE);
    }
}

// A button that was never placed counts as disabled.
bool SkinnedWindow::ButtonEnabled(int id) const {
    const auto found = state->buttons.find(id);
    return found != state->buttons.end() && IsWindowEnabled(found->second) != FALSE;
}

void SkinnedWindow::SetButtonText(int id, const std::string& text) {
    if (const auto found = state->buttons.find(id); found != state->buttons.end()) {
        SetWindowTextW(found->second, WideFromUtf8(text).c_str());
    }
}

// For when the handler would now give another picture though the button's own state has not
// changed.
void SkinnedWindow::RedrawButton(int id) {
    if (const auto found = state->buttons.find(id); found != state->buttons.end()) {
        InvalidateRect(found->second, nullptr, FALSE);
    }
}

// Ticks arrive in Handle as WM_TIMER with this number. Setting a number that is already running
// restarts it with the new period.
void SkinnedWindow::SetTimer(int id, std::uint32_t periodMs) {
    ::SetTimer(state->window, static_cast<UINT_PTR>(id), periodMs, nullptr);
}

// A tick already in the queue may still reach the handler after this.
void SkinnedWindow::KillTimer(int id) {
    ::KillTimer(state->window, static_cast<UINT_PTR>(id));
}

bool SkinnedWindow::AddTrayIcon(const std::string& tip) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = state->window;
    data.uID = TrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = TrayMessage;
    data.hIcon = state->icon != nullptr
                     ? state->icon
                     : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    const std::wstring wideTip = WideFromUtf8(tip);
    // Cut to leave one place at the end, where the zeroed structure already holds the closing
    // null.
    wideTip.copy(data.szTip, std::size(data.szTip) - 1);
    // False when the shell refuses, for example because no taskbar is running; the call may then
    // be repeated.
    state->trayAdded = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    return state->trayAdded;
}

void SkinnedWindow::RemoveTrayIcon() {
    if (!state->trayAdded) {
        return;
    }
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = state->window;
    data.uID = TrayIconId;
    Shell_NotifyIconW(NIM_DELETE, &data);
    state->trayAdded = false;
}

// Looks for the taskbar's window by its class name.
bool SkinnedWindow::TrayPresent() {
    return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr;
}

void SkinnedWindow::SetTrayMenu(const std::vector<MenuEntry>& entries, int defaultCommand) {
    // A tray menu is attached to no window, so the system does not free it; the old one is
    // destroyed here.
    if (state->trayMenu != nullptr) {
        DestroyMenu(state->trayMenu);
    }
    state->trayMenu = BuildPopup(entries);
    // FALSE means the item is named by its command and not by its position. This only marks it as
    // the default; a click on the icon goes to trayActivated.
    SetMenuDefaultItem(state->trayMenu, static_cast<UINT>(defaultCommand), FALSE);
}

void SkinnedWindow::SetTopmost(bool topmost) {
    SetWindowPos(state->window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool SkinnedWindow::Visible() const {
    return IsWindowVisible(state->window) != FALSE;
}

// The message loop keeps running, so timers and the tray icon still work while the window is
// hidden.
void SkinnedWindow::Hide() {
    ShowWindow(state->window, SW_HIDE);
}

void SkinnedWindow::Restore() {
    // SW_SHOW would leave a minimised window minimised.
    ShowWindow(state->window, IsIconic(state->window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(state->window);
}

// Blocks the caller until the box is closed, but messages are still delivered meanwhile, so timer
// and other handlers can run during this call.
void SkinnedWindow::ShowMessage(const std::string& title, const std::string& text) {
    MessageBoxW(state->window, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

void SkinnedWindow::Close() {
    // Taken down once the message that asked for it is done with the window.
    PostMessageW(state->window, CloseMessage, 0, 0);
}

int SkinnedWindow::Run() {
    if (state->window == nullptr) {
        return 1;
    }
    ShowWindow(state->window, SW_SHOWNORMAL);
    UpdateWindow(state->window);
    MSG message{};
    // No window is named, because the quit message belongs to none and the buttons have messages
    // of their own. The comparison stops the loop at the quit message, which gives 0, and at an
    // error, which gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Then the dialog manager's keys: Tab and the arrows between the buttons, Space.
        if (state->PreTranslate(message) || IsDialogMessageW(state->window, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The window was destroyed before the quit message came, so the destructor must not use its
    // handle, which the system may give to another window.
    state->window = nullptr;
    return static_cast<int>(message.wParam);
}

}  // namespace tarnwick
