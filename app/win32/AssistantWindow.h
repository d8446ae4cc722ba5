#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/AppDesktop.h"
#include "app/AutoPlayController.h"
#include "app/CSystemTray.h"
#include "app/MenuCommands.h"
#include "app/win32/Win32Services.h"
#include "app/win32/Win32TickerStrip.h"
#include "assistant/CReruZidavodovBoard.h"
#include "look/BitmapIds.h"
#include "panel/BitmapButtonState.h"
#include "panel/PanelPictures.h"
#include "platform/win32/SkinnedWindow.h"
#include "settings/ProgramOptions.h"

namespace tarnwick {

// The assistant's main window on Windows: the menu bar over the skin with the hint panel,
// the four bitmap buttons and the status line, and the tray icon. As the Linux window does,
// it owns the board; its buttons and timers go to the auto-play controller, which holds the
// rules of play, and its menus to the menu commands.
class AssistantWindow final : private DialogView {
  public:
    // `iniPath` is the settings file; `logicalDpi` the screen's mean logical dpi.
    AssistantWindow(AppDesktop desktop, std::filesystem::path iniPath, int logicalDpi);

    AutoPlayController& Controller() { return controller; }
    // Starts the status line's news ticker on the address from the settings (none set: no
    // ticker). Not called with --no-ticker, nor when Ctrl was held as the program started.
    void StartTicker();
    // Shows the window and handles its messages until it closes; the exit status.
    int Run();

  private:
    // One bitmap button: its hover state and its four pictures.
    struct ButtonFace {
        BitmapButtonState state;
        std::array<PixelBuffer, 4> pictures;
    };

    SkinnedWindow::Handlers MakeHandlers();
    void BuildMenus();
    void SetButtonPictures(int id, const BitmapIds::ButtonSet& set);
    void RunCommand(int id);
    void OnWindowTimer(int id);
    void ShowCommandResult(const std::string& status);
    void ShowStatusTexts();
    void ShowSkin();
    void CollapseExpand();
    void ApplySettings(bool atStartUp);
    void OpenOptions();
    void ShowAbout();
    void RequestClose();
    void Minimised();
    void Restore();

    // DialogView
    void EnableButton(int button, bool enabled) override;
    void ShowRunning(bool running) override;
    void ShowStatus(int pane, const std::string& text) override;
    void RepaintPanel() override;
    void SetTimer(int id, std::chrono::milliseconds period) override;
    void KillTimer(int id) override;
    bool Collapsed() const override { return !expanded; }

    AppDesktop desktop;
    CReruZidavodovBoard board;
    std::filesystem::path iniPath;
    ProgramOptions options;
    PanelPictures pictures;
    GdiPanelTextPainter text;
    PixelBuffer skin;
    PixelBuffer panelPicture;
    Size expandedClient;
    bool expanded = true;
    bool noteShown = false;  // a menu command's note is in pane 0
    std::array<std::string, 2> statusTexts;
    std::map<int, ButtonFace> faces;
    SkinnedWindow window;
    Win32TrayBackend trayBackend{window};
    CSystemTray tray{trayBackend};
    Win32TickerStrip ticker;
    ShellUrlOpener opener;
    MenuCommands commands;
    std::vector<RoomItem> rooms;
    // Last: its hint thread ends before the rest goes.
    AutoPlayController controller;
};

}  // namespace tarnwick
