#pragma once

#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/AppDesktop.h"
#include "app/AppIds.h"
#include "app/AutoPlayController.h"
#include "app/BitmapButton.h"
#include "app/CSystemTray.h"
#include "app/HintPanelWidget.h"
#include "app/MenuCommands.h"
#include "app/QtTrayBackend.h"
#include "app/SkinArea.h"
#include "app/TickerStrip.h"
#include "app/UrlOpener.h"
#include "assistant/CReruZidavodovBoard.h"
#include "settings/ProgramOptions.h"

namespace tarnwick {

// The assistant's main window: the menu bar over the skin with the hint panel, the four
// bitmap buttons and the status line, and the tray icon. It owns the board; its buttons and
// timers go to the auto-play controller, which holds the rules of play, and its menus to
// the menu commands.
class CReruZidavodovDlg final : public QWidget, private DialogView {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds CommandNoteTime = AppTimers::CommandNotePeriod;

    // `iniPath` is the settings file; `logicalDpi` the screen's mean logical dpi. `opener`
    // opens web pages and files (the desktop's own service when none is given).
    CReruZidavodovDlg(AppDesktop desktop, std::filesystem::path iniPath, int logicalDpi,
                      std::unique_ptr<UrlOpener> opener = nullptr);
    ~CReruZidavodovDlg() override;

    void ShowHint() { controller.ShowHint(); }
    void PlayHint() { controller.PlayHint(); }
    void StartStop() { controller.StartStop(); }
    void CollapseExpand();
    // Makes the settings record take effect; `atStartUp` also plays the start-up sound.
    void ApplySettings(bool atStartUp);
    // Opens the Options dialog on a copy of the settings; OK saves and applies them.
    void OpenOptions();
    // Takes options edited in the Options dialog: saves them and makes them take effect.
    void AcceptOptions(const ProgramOptions& edited);
    // Runs a command of the menu bar or the tray menu by its id.
    void RunCommand(int id);
    // Shows the window again after it was hidden into the tray or minimised.
    void Restore();
    // Repaints the panel and copies the board's status to pane 0.
    void RefreshDisplay() { controller.RefreshDisplay(); }
    // One tick of the buttons timer: enables the buttons and keeps the hint current.
    void OnButtonsTimer() { OnTimer(AppTimers::Buttons); }
    // The duty of timer `id`, as when it fires.
    void OnTimer(int id);
    bool TimerActive(int id) const;

    // Places the status line's news ticker and starts it on the address from the settings
    // (none set: no ticker). Not called with --no-ticker, nor when Ctrl was held as the
    // program started.
    void StartTicker();
    // The ticker's strip; null until StartTicker.
    const TickerStrip* Ticker() const { return ticker; }

    bool SetStatusText(int pane, const std::string& text) {
        return client->SetStatusText(pane, text);
    }
    const std::string& StatusText(int pane) const { return client->StatusText(pane); }
    bool Expanded() const { return expanded; }
    CReruZidavodovBoard& Board() { return board; }
    const AppDesktop& Desktop() const { return desktop; }
    QWidget& Client() { return *client; }
    QMenuBar& MenuBar() { return *menuBar; }
    HintPanelWidget& Panel() { return *panel; }
    BitmapButton& ShowHintButton() { return *showHintButton; }
    BitmapButton& PlayHintButton() { return *playHintButton; }
    BitmapButton& AutoPlayButton() { return *autoPlayButton; }
    BitmapButton& CollapseButton() { return *collapseButton; }
    ProgramOptions& Options() { return options; }
    AutoPlayController& Controller() { return controller; }
    CSystemTray& Tray() { return tray; }
    const std::vector<RoomItem>& Rooms() const { return rooms; }
    // Where the last bug report was written.
    const std::filesystem::path& LastBugReport() const { return lastBugReport; }

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void BuildMenus();
    void ShowAbout();
    // Shows a menu command's note in pane 0 for CommandNoteTime, over the board's status.
    void ShowCommandResult(const std::string& status);
    BitmapButton* ButtonById(int button) const;
    // Puts the buttons where the window, expanded or collapsed, has them.
    void PlaceButtons(bool isExpanded);
    // The window's size for a client area of `clientSize`, with the menu bar above it.
    void FitToClient(QSize clientSize);

    // DialogView
    void EnableButton(int button, bool enabled) override;
    void ShowRunning(bool running) override;
    void ShowStatus(int pane, const std::string& text) override;
    void RepaintPanel() override;
    void SetTimer(int id, std::chrono::milliseconds period) override;
    void KillTimer(int id) override;
    bool Collapsed() const override { return !expanded; }

    QSystemTrayIcon trayIcon;
    QtTrayBackend trayBackend{trayIcon};
    CSystemTray tray{trayBackend};
    AppDesktop desktop;
    CReruZidavodovBoard board;
    std::filesystem::path iniPath;
    ProgramOptions options;
    AutoPlayController controller;
    std::unique_ptr<UrlOpener> opener;
    MenuCommands commands;
    std::vector<RoomItem> rooms;
    std::filesystem::path lastBugReport;
    bool expanded = true;
    QMenuBar* menuBar;
    SkinArea* client;
    HintPanelWidget* panel;
    BitmapButton* showHintButton;
    BitmapButton* autoPlayButton;
    BitmapButton* playHintButton;
    BitmapButton* collapseButton;
    TickerStrip* ticker = nullptr;
    QTimer* commandNote;            // runs while a menu command's note is on show
    std::map<int, QTimer*> timers;  // children of the window, by timer id
};

}  // namespace tarnwick
