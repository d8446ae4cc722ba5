#include "app/CReruZidavodovDlg.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

#include "ProjectVersion.h"
#include "app/AppIds.h"
#include "app/COptionsDlg.h"
#include "app/DialogSizing.h"
#include "app/PixelImage.h"
#include "app/QtUrlOpener.h"
#include "app/SoundPlayer.h"
#include "look/BitmapIds.h"
#include "notify/TickerAddress.h"
#include "panel/SkinLayout.h"
#include "settings/SettingsPaths.h"

namespace tarnwick {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CReruZidavodovDlg::CReruZidavodovDlg(AppDesktop appDesktop, std::filesystem::path ini,
                                     int logicalDpi, std::unique_ptr<UrlOpener> urlOpener)
    : desktop(std::move(appDesktop)),
      board(*desktop.desktop),
      iniPath(std::move(ini)),
      controller(board, options, *this),
      opener(urlOpener ? std::move(urlOpener) : std::make_unique<QtUrlOpener>()),
      commands(*opener, iniPath, GetExeDirectory()) {
    options.LoadOptions(CConfig(iniPath));
    commandNote = new QTimer(this);
    commandNote->setSingleShot(true);
    commandNote->setInterval(CommandNoteTime);
    connect(commandNote, &QTimer::timeout, this, &CReruZidavodovDlg::RefreshDisplay);
    setWindowTitle(AppTexts::Caption);
    setWindowIcon(QIcon(ResourcePixmap(BitmapIds::AppIcon)));
    // A fixed-size window: caption, window menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    menuBar = new QMenuBar(this);
    client = new SkinArea(this);
    panel = new HintPanelWidget(board, client);
    panel->move(0, 0);
    showHintButton = new BitmapButton(QStringLiteral("Show Hint"), client);
    autoPlayButton = new BitmapButton(AppTexts::Start, client);
    playHintButton = new BitmapButton(QStringLiteral("Play Hint"), client);
    collapseButton = new BitmapButton(AppTexts::Collapse, client);
    autoPlayButton->SetBitmaps(BitmapIds::AutoPlayButton);
    playHintButton->SetBitmaps(BitmapIds::PlayHintButton);
    showHintButton->SetBitmaps(BitmapIds::ShowHintButton);
    collapseButton->SetBitmaps(BitmapIds::CollapseButton);
    PlaceButtons(true);
    // A button pressed ends a menu command's note, so that what it does shows at once.
    for (BitmapButton* button : {showHintButton, playHintButton, autoPlayButton, collapseButton}) {
        connect(button, &QAbstractButton::clicked, commandNote, &QTimer::stop);
    }
    connect(showHintButton, &QAbstractButton::clicked, this, &CReruZidavodovDlg::ShowHint);
    connect(playHintButton, &QAbstractButton::clicked, this, &CReruZidavodovDlg::PlayHint);
    connect(autoPlayButton, &QAbstractButton::clicked, this, &CReruZidavodovDlg::StartStop);
    connect(collapseButton, &QAbstractButton::clicked, this, &CReruZidavodovDlg::CollapseExpand);
    BuildMenus();

    // The skin's size at 96 dpi; larger screens stretch the window so the status font fits.
    const QSize skinSize = client->SkinSize();
    const Size size = DialogSizeForDpi({skinSize.width(), skinSize.height()}, logicalDpi);
    FitToClient({size.width, size.height});

    // The assistant's own window is never taken for the game; on a real display that is
    // this very window.
    board.SetOwnWindow(desktop.ownWindowIsNative ? static_cast<WindowId>(winId())
                                                 : desktop.ownWindow);
    expanded = true;
    // The tray icon is there from the start, hidden until the settings or the minimise box
    // want it.
    trayIcon.setIcon(windowIcon());
    trayIcon.setToolTip(QStringLiteral("Tarnwick"));
    tray.Create();
    tray.HideIcon();
    ApplySettings(true);
    SetStatusText(0, board.StatusText());
    SetStatusText(1, AutoPlayController::FormatElapsed(0));
    controller.StartWindowTimers();
    // Until a game window is known there is nothing to hint or play.
    autoPlayButton->setEnabled(false);
    showHintButton->setEnabled(false);
    playHintButton->setEnabled(false);
}

void CReruZidavodovDlg::StartTicker() {
    if (ticker == nullptr) {
        ticker = new TickerStrip(client);
        // At the status line's right end; not moved when the window collapses, as the strip
        // then lies below the client area.
        ticker->setGeometry(client->width() - 85, client->height() - 20, 83, 14);
    }
    ticker->Start(QString::fromStdString(TickerFileAddress(CConfig(iniPath))));
}

CReruZidavodovDlg::~CReruZidavodovDlg() {
    // No timer fires into a window half taken down; the board ends its worker itself.
    for (auto& [id, timer] : timers) {
        timer->stop();
    }
}

void CReruZidavodovDlg::BuildMenus() {
    const auto item = [this](QMenu* menu, const QString& text, int id) {
        menu->addAction(text, this, [this, id] { RunCommand(id); });
    };
    QMenu* optionsMenu = menuBar->addMenu(QStringLiteral("&Options"));
    item(optionsMenu, AppTexts::OptionsItem, MenuIds::ProgramOptions);
    optionsMenu->addSeparator();
    item(optionsMenu, QStringLiteral("Request a feature"), MenuIds::RequestFeature);

    // Read once: changes to the settings file show at the next start.
    QMenu* roomsMenu = menuBar->addMenu(QStringLiteral("&Rooms"));
    rooms = commands.LoadRooms();
    for (const RoomItem& room : rooms) {
        // The caption is the user's text, never a shortcut marker.
        QString caption = FromUtf8(room.caption);
        item(roomsMenu, caption.replace('&', QStringLiteral("&&")), room.id);
    }

    QMenu* helpMenu = menuBar->addMenu(QStringLiteral("&Help"));
    item(helpMenu, QStringLiteral("&About..."), MenuIds::About);
    helpMenu->addSeparator();
    item(helpMenu, QStringLiteral("&Website"), MenuIds::Website);
    item(helpMenu, QStringLiteral("&Instructions"), MenuIds::Instructions);
    helpMenu->addSeparator();
    item(helpMenu, QStringLiteral("&Submit a bug report"), MenuIds::BugReport);

    // The tray icon's menu: Restore (also the icon's double-click), Options, Exit.
    auto* trayMenu = new QMenu(this);
    QAction* restore = trayMenu->addAction(QStringLiteral("&Restore"), this,
                                           [this] { RunCommand(MenuIds::Restore); });
    trayMenu->setDefaultAction(restore);
    trayMenu->addSeparator();
    item(trayMenu, QStringLiteral("&Options..."), MenuIds::ProgramOptions);
    trayMenu->addSeparator();
    item(trayMenu, QStringLiteral("&Exit"), MenuIds::Exit);
    trayIcon.setContextMenu(trayMenu);
    connect(&trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) {
                    RunCommand(MenuIds::Restore);
                }
            });
}

void CReruZidavodovDlg::FitToClient(QSize clientSize) {
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, clientSize.width(), menuHeight);
    client->setGeometry(0, menuHeight, clientSize.width(), clientSize.height());
    setFixedSize(clientSize.width(), menuHeight + clientSize.height());
}

void CReruZidavodovDlg::RunCommand(int id) {
    switch (id) {
        case MenuIds::ProgramOptions:
            OpenOptions();
            return;
        case MenuIds::RequestFeature:
            ShowCommandResult(commands.RequestFeature());
            return;
        case MenuIds::About:
            ShowAbout();
            return;
        case MenuIds::Website:
            ShowCommandResult(commands.OpenWebsite());
            return;
        case MenuIds::Instructions:
            ShowCommandResult(commands.OpenInstructions());
            return;
        case MenuIds::BugReport: {
            const std::string status = commands.WriteBugReport(board, lastBugReport);
            ShowCommandResult(status);
            // Not modal: the window goes on working while the user reads where it is.
            auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Bug report"),
                                        FromUtf8(status), QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setTextInteractionFlags(Qt::TextSelectableByMouse);
            box->open();
            return;
        }
        case MenuIds::Restore:
            Restore();
            return;
        case MenuIds::Exit:
            close();
            return;
        default:
            if (id >= MenuIds::FirstRoom) {
                ShowCommandResult(commands.OpenRoom(id));
            }
            return;
    }
}

void CReruZidavodovDlg::ShowCommandResult(const std::string& status) {
    if (!status.empty()) {
        SetStatusText(0, status);
        commandNote->start();
    }
}

void CReruZidavodovDlg::ShowStatus(int pane, const std::string& text) {
    if (pane != 0 || !commandNote->isActive()) {
        SetStatusText(pane, text);
    }
}

void CReruZidavodovDlg::Restore() {
    showNormal();
    raise();
    activateWindow();
    tray.Restored(options.MinimizeToTray != 0, isVisible());
}

void CReruZidavodovDlg::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        tray.Minimise(options.MinimizeToTray != 0)) {
        // Hidden instead of minimised: the tray icon brings it back. Deferred, as the
        // window system is still busy minimising it.
        QTimer::singleShot(0, this, [this] {
            hide();
            setWindowState(windowState() & ~Qt::WindowMinimized);
        });
    }
}

void CReruZidavodovDlg::closeEvent(QCloseEvent* event) {
    // A run still on ends here as Stop ends it, with its summary and report.
    if (controller.Running()) {
        controller.StartStop();
    }
    QWidget::closeEvent(event);
    // Closing this window ends the program, also while only a dialog opened from the tray
    // is on screen (the program does not end when that one closes).
    QCoreApplication::quit();
}

void CReruZidavodovDlg::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window, as the close box and the tray menu's Exit do.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CReruZidavodovDlg::OnTimer(int id) {
    // The simulated desktop's clock moves with the wall clock, paced by the buttons timer.
    if (id == AppTimers::Buttons && desktop.advanceClock) {
        desktop.advanceClock(static_cast<std::uint32_t>(AppTimers::ButtonsPeriod.count()));
    }
    controller.OnTimer(id);
}

bool CReruZidavodovDlg::TimerActive(int id) const {
    const auto found = timers.find(id);
    return found != timers.end() && found->second->isActive();
}

void CReruZidavodovDlg::SetTimer(int id, std::chrono::milliseconds period) {
    QTimer*& timer = timers[id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    timer->start(period);
}

void CReruZidavodovDlg::KillTimer(int id) {
    if (const auto found = timers.find(id); found != timers.end()) {
        found->second->stop();
    }
}

void CReruZidavodovDlg::PlaceButtons(bool isExpanded) {
    for (const int id :
         {AppButtons::ShowHint, AppButtons::AutoPlay, AppButtons::PlayHint, AppButtons::Collapse}) {
        const Point at = ButtonPosition(id, isExpanded);
        ButtonById(id)->move(at.x, at.y);
    }
}

BitmapButton* CReruZidavodovDlg::ButtonById(int button) const {
    switch (button) {
        case AppButtons::AutoPlay:
            return autoPlayButton;
        case AppButtons::ShowHint:
            return showHintButton;
        case AppButtons::PlayHint:
            return playHintButton;
        case AppButtons::Collapse:
            return collapseButton;
        default:
            return nullptr;
    }
}

void CReruZidavodovDlg::EnableButton(int button, bool enabled) {
    if (BitmapButton* found = ButtonById(button)) {
        found->setEnabled(enabled);
    }
}

void CReruZidavodovDlg::ShowRunning(bool running) {
    autoPlayButton->setText(running ? AppTexts::Stop : AppTexts::Start);
    autoPlayButton->SetBitmaps(running ? BitmapIds::StopButton : BitmapIds::AutoPlayButton);
}

void CReruZidavodovDlg::RepaintPanel() {
    panel->update();
}

void CReruZidavodovDlg::CollapseExpand() {
    const QSize now = client->size();
    const Size expandedSize = expanded
                                  ? Size{now.width(), now.height()}
                                  : Size{now.width(), now.height() + SkinLayout::CollapseOffset};
    expanded = !expanded;
    panel->setVisible(expanded);
    PlaceButtons(expanded);
    const Size size = ClientSize(expandedSize, expanded);
    FitToClient({size.width, size.height});
    client->SetExpanded(expanded);
    collapseButton->setText(expanded ? AppTexts::Collapse : AppTexts::Expand);
    collapseButton->SetBitmaps(expanded ? BitmapIds::CollapseButton : BitmapIds::ExpandButton);
    CConfig(iniPath).WriteInt(SettingsKeys::WindowSection, SettingsKeys::Expanded,
                              expanded ? 1 : 0);
    controller.UpdateButtons();
}

void CReruZidavodovDlg::ApplySettings(bool atStartUp) {
    const bool onTop = options.AlwaysOnTop != 0;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const bool wasVisible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (wasVisible) {
            show();  // changing the flags hides a window
        }
    }
    if (atStartUp && options.PlaySoundStartup2 != 0 && !options.SoundFile.empty()) {
        SoundPlayer::Play(MakeFullPath(GetExeDirectory(), options.SoundFile));
    }
    controller.ApplyPlaySettings();
    tray.ApplySettings(options.MinimizeToTray != 0, isVisible());
}

void CReruZidavodovDlg::OpenOptions() {
    // The dialog edits a copy: Cancel leaves the settings as they were.
    COptionsDlg dialog(options, iniPath, this);
    if (dialog.exec() == QDialog::Accepted) {
        AcceptOptions(dialog.Options());
    }
}

void CReruZidavodovDlg::AcceptOptions(const ProgramOptions& edited) {
    options = edited;
    options.SaveOptions(CConfig(iniPath));
    ApplySettings(false);
}

void CReruZidavodovDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window manager's own menu cannot take items: About is offered here as well.
    QMenu menu(this);
    menu.addAction(AppTexts::AboutItem, this, &CReruZidavodovDlg::ShowAbout);
    menu.exec(event->globalPos());
}

void CReruZidavodovDlg::ShowAbout() {
    QMessageBox about(QMessageBox::NoIcon, QStringLiteral("About Tarnwick"),
                      QStringLiteral("Tarnwick 2.2 - Pogo version"), QMessageBox::Ok, this);
    about.setIconPixmap(ResourcePixmap(BitmapIds::AppIcon));
    // The line above keeps the program's long-standing title; this one gives its version.
    const QString version =
        QStringLiteral("Version %1.\n\n").arg(FromUtf8(std::string(ProjectVersion)));
    about.setInformativeText(
        version +
        QStringLiteral(
            "A Golf Solitaire assistant: it reads the game from the screen, shows the best play "
            "and plays it on request.\n\nPogo is a registered trademark of Electronic Arts, Inc. "
            "Trademarks are used for identification purposes only; Tarnwick is not affiliated "
            "with their owners."));
    about.exec();
}

}  // namespace tarnwick
