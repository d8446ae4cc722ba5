#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/PixelColour.h"

namespace tarnwick {

// One item of a menu: a command, or a separator when `command` is 0.
struct MenuEntry {
    std::string text;  // '&' marks the access key
    int command = 0;
};

// One column of a menu bar.
struct MenuColumn {
    std::string title;
    std::vector<MenuEntry> entries;
};

// A line of text drawn over the background, left and top aligned in its box.
struct TextBox {
    Rect box;
    std::string text;
};

// A fixed-size top-level dialog, made from the program's dialog template, with a menu bar, a
// background picture, an inset picture over it, lines of text, the template's owner-drawn
// push buttons, numbered timers and a tray icon. It knows nothing of what it shows: the
// program says what to draw and hears about clicks, timers, the pointer over the buttons and
// a move to a screen of another pixel density. The header names no Windows type.
class SkinnedWindow {
  public:
    // What the pointer did over a button.
    struct ButtonPointer {
        bool onButton = false;     // false: it left the button
        bool primaryDown = false;  // the left button is held
        bool programActive = false;
        // The window already follows the pointer over this button (it hears when it leaves).
        bool following = false;
    };
    // The screen's logical dots per inch across and down (96 at 100 %).
    struct Dpi {
        int x = 96;
        int y = 96;
    };
    struct Handlers {
        std::function<void(int command)> command;  // a button, a menu item, the tray menu
        std::function<void(int timer)> timer;
        std::function<void()> closeRequested;  // the close box, Escape, Alt+F4
        std::function<void()> minimised;
        std::function<void()> trayActivated;  // the tray icon clicked
        // The picture button `id` shows now; null draws its text on a plain face.
        std::function<const PixelBuffer*(int id, bool pressed, bool disabled)> buttonPicture;
        // True when the button is to be drawn again.
        std::function<bool(int id, const ButtonPointer& pointer)> buttonPointer;
        std::function<bool(int id)> buttonFocusLost;
        // The window was moved to a screen of another density; its client size is kept until
        // the program sets another.
        std::function<void(Dpi dpi)> dpiChanged;
    };

    // The window from dialog template `dialogTemplate` of the program's resources, whose
    // CLASS is "TarnwickSkinnedWindow"; `title` replaces its caption.
    SkinnedWindow(int dialogTemplate, const std::string& title, Size clientSize, Handlers handlers);
    ~SkinnedWindow();
    SkinnedWindow(const SkinnedWindow&) = delete;
    SkinnedWindow& operator=(const SkinnedWindow&) = delete;

    static Dpi ScreenDpi();

    // The window's own id, as the desktop backend names windows.
    std::uint64_t NativeId() const;
    void SetIcon(const PixelBuffer& picture);
    void SetMenuBar(const std::vector<MenuColumn>& columns);
    // Adds an item to the window menu (the caption's menu).
    void AddWindowMenuItem(const MenuEntry& entry);
    void SetClientSize(Size size);

    // The picture the client area shows from its top-left corner.
    void ShowBackground(const PixelBuffer& picture);
    // A picture over the background at `at`, or none.
    void ShowInset(const PixelBuffer* picture, Point at);
    // The font of the texts and the strip: `fontPixels` high Arial (negative: character
    // height).
    void SetTextFont(int fontPixels);
    // The lines of text.
    void ShowTexts(const std::vector<TextBox>& texts, COLORREF colour);

    // A strip of one line of text over everything else, in the texts' font; an empty
    // `area` hides it.
    void ShowStrip(Rect area, const std::wstring& text, COLORREF textColour, COLORREF background);
    // The width of `text` in the texts' font, in pixels.
    int TextWidth(const std::wstring& text) const;

    // Shows the template's button `id` with `text` (for the pictureless face) in `area`.
    void PlaceButton(int id, const std::string& text, Rect area);
    void MoveButton(int id, Point topLeft);
    void EnableButton(int id, bool enabled);
    bool ButtonEnabled(int id) const;
    void SetButtonText(int id, const std::string& text);
    void RedrawButton(int id);

    void SetTimer(int id, std::uint32_t periodMs);
    void KillTimer(int id);

    // Puts the icon (the window's) into the notification area; false when refused.
    bool AddTrayIcon(const std::string& tip);
    void RemoveTrayIcon();
    static bool TrayPresent();
    // The tray icon's right-click menu; `defaultCommand` is shown in bold.
    void SetTrayMenu(const std::vector<MenuEntry>& entries, int defaultCommand);

    void SetTopmost(bool topmost);
    bool Visible() const;
    void Hide();
    // Shows the window normally, in front.
    void Restore();
    // A message box owned by the window; returns when it is closed.
    void ShowMessage(const std::string& title, const std::string& text);
    void Close();
    // Shows the window and handles its messages until it is closed; the process's exit
    // status.
    int Run();

  private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace tarnwick
