#include "app/CReruZidavodovDlg.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <algorithm>

#include "app/AppIds.h"
#include "app/COptionsDlg.h"
#include "app/DialogSizing.h"
#include "app/PixelImage.h"
#include "app/QtPanelTextPainter.h"
#include "capture/BitmapIds.h"
#include "display/SkinLayout.h"

namespace tarnwick {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CReruZidavodovDlg::CReruZidavodovDlg(AppDesktop appDesktop, std::filesystem::path ini,
                                     int logicalDpi)
    : desktop(std::move(appDesktop)),
      board(*desktop.desktop),
      iniPath(std::move(ini)),
      skin(ResourcePixmap(BitmapIds::PanelSkin)) {
    options.LoadOptions(CConfig(iniPath));
    setWindowTitle(AppTexts::Caption);
    // A fixed-size window: caption, window menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_OpaquePaintEvent);

    panel = new HintPanelWidget(board, this);
    panel->move(0, 0);
    showHintButton = new BitmapButton(QStringLiteral("Show Hint"), this);
    autoPlayButton = new BitmapButton(QStringLiteral("Start"), this);
    playHintButton = new BitmapButton(QStringLiteral("Play Hint"), this);
    collapseButton = new BitmapButton(AppTexts::Collapse, this);
    autoPlayButton->SetBitmaps(BitmapIds::AutoPlayButton);
    playHintButton->SetBitmaps(BitmapIds::PlayHintButton);
    showHintButton->SetBitmaps(BitmapIds::ShowHintButton);
    collapseButton->SetBitmaps(BitmapIds::CollapseButton);
    showHintButton->move(ShowHintPos);
    playHintButton->move(PlayHintPos);
    autoPlayButton->move(AutoPlayPos);
    collapseButton->move(CollapsePos);
    connect(showHintButton, &QAbstractButton::clicked, this, &CReruZidavodovDlg::ShowHint);
    connect(playHintButton, &QAbstractButton::clicked, this, &CReruZidavodovDlg::PlayHint);
    connect(collapseButton, &QAbstractButton::clicked, this, &CReruZidavodovDlg::CollapseExpand);

    // The skin's size at 96 dpi; larger screens stretch the window so the status font fits.
    const Size skinSize = {skin.isNull() ? 227 : skin.width(), skin.isNull() ? 328 : skin.height()};
    const Size size = DialogSizeForDpi(skinSize, logicalDpi);
    setFixedSize(size.width, size.height);

    // The assistant's own window is never taken for the game.
    board.SetOwnWindow(desktop.ownWindow);
    running = false;
    expanded = true;
    ApplySettings(true);
    board.EnsureGameWindow();
    SetStatusText(0, board.StatusText());
    SetStatusText(1, "00:00:00");

    reReadTimer.setSingleShot(true);
    hintTimeoutTimer.setSingleShot(true);
    connect(&reReadTimer, &QTimer::timeout, this, &CReruZidavodovDlg::OnReReadTimer);
    connect(&hintTimeoutTimer, &QTimer::timeout, this, &CReruZidavodovDlg::OnHintTimeout);
    connect(&buttonsTimer, &QTimer::timeout, this, &CReruZidavodovDlg::OnButtonsTimer);
    buttonsTimer.start(AppTimers::ButtonsPeriod);
    // Until a game window is known there is nothing to hint or play.
    autoPlayButton->setEnabled(false);
    showHintButton->setEnabled(false);
    playHintButton->setEnabled(false);
}

CReruZidavodovDlg::~CReruZidavodovDlg() {
    buttonsTimer.stop();
}

void CReruZidavodovDlg::ShowHint() {
    hintRetries = 0;
    board.showMarkers = true;
    board.playMoves = false;
    board.ComputeHint(true);
    RefreshDisplay();
    hintTimeoutTimer.start(std::chrono::milliseconds(board.hintDelay.load()) +
                           AppTimers::HintTimeoutBase);
}

void CReruZidavodovDlg::PlayHint() {
    if (!board.Tracker().BoardVisible()) {
        board.gameWindow = kNoWindow;  // search for the game window again
    }
    hintRetries = 0;
    board.playMoves = true;
    if (!board.ComputeHint(true)) {
        SetStatusText(0, board.StatusText());
        return;
    }
    if (options.AlwaysHint == 0) {
        board.ClearHint();
    }
    RefreshDisplay();
    reReadTimer.start(std::chrono::milliseconds(board.hintDelay.load()) + AppTimers::ReReadBase);
}

void CReruZidavodovDlg::CollapseExpand() {
    const int offset = SkinLayout::CollapseOffset;
    const int shift = expanded ? -offset : offset;
    panel->setVisible(!expanded);
    for (BitmapButton* button : {autoPlayButton, showHintButton, playHintButton, collapseButton}) {
        button->move(button->pos() + QPoint(0, shift));
    }
    setFixedSize(width(), height() + shift);
    expanded = !expanded;
    collapseButton->setText(expanded ? AppTexts::Collapse : AppTexts::Expand);
    collapseButton->SetBitmaps(expanded ? BitmapIds::CollapseButton : BitmapIds::ExpandButton);
    CConfig(iniPath).WriteInt(SettingsKeys::WindowSection, SettingsKeys::Expanded,
                              expanded ? 1 : 0);
    if (expanded) {
        showHintButton->setEnabled(board.gameWindow != kNoWindow && !running);
    } else {
        showHintButton->setEnabled(false);
    }
    update();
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
    // The start-up sound needs an audio library; without one the program starts silently.
    (void)atStartUp;
    board.playAgain = options.AlwaysPlayAgain != 0;
    board.hintEngine = HintEngineFromName(options.HintEngine).value_or(HintEngine::Specified);
    options.PlaySpeed = std::max(options.PlaySpeed, ProgramOptions::LeastPlaySpeed);
    if (options.AlwaysHint != 0) {
        ShowHint();
    } else {
        board.showMarkers = false;
    }
    RefreshDisplay();
    board.showMarkers = options.AlwaysHint != 0;
}

void CReruZidavodovDlg::OpenOptions() {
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

void CReruZidavodovDlg::RefreshDisplay() {
    panel->update();
    SetStatusText(0, board.StatusText());
}

bool CReruZidavodovDlg::SetStatusText(int pane, const std::string& text) {
    if (pane != 0 && pane != 1) {
        return false;
    }
    statusTexts[static_cast<std::size_t>(pane)] = text;
    update();
    return true;
}

void CReruZidavodovDlg::OnButtonsTimer() {
    if (desktop.advanceClock) {
        desktop.advanceClock(static_cast<std::uint32_t>(AppTimers::ButtonsPeriod.count()));
    }
    if (board.gameWindow != kNoWindow) {
        autoPlayButton->setEnabled(true);
        showHintButton->setEnabled(!running && expanded);
        playHintButton->setEnabled(!running);
    } else {
        autoPlayButton->setEnabled(running);
        showHintButton->setEnabled(false);
        playHintButton->setEnabled(false);
    }
    if (board.autoPlayActive) {
        RefreshDisplay();
        return;
    }
    if (!board.EnsureGameWindow()) {
        SetStatusText(0, board.StatusText());
        return;
    }
    const std::uint32_t sinceClick = board.GetDesktop().TickCount() - board.lastClickTick;
    if (sinceClick > static_cast<std::uint32_t>(std::max(900, board.hintDelay.load()))) {
        board.SaveShownHint();
        board.playMoves = false;
        if (board.ComputeHint(true) && options.AlwaysHint != 0) {
            if (!board.IsHintUnchanged()) {
                board.showMarkers = true;
                hintTimeoutTimer.start(std::chrono::milliseconds(board.hintDelay.load()) +
                                       AppTimers::HintTimeoutBase);
            }
        }
    }
    RefreshDisplay();
}

void CReruZidavodovDlg::OnReReadTimer() {
    if (board.RefreshBoard()) {
        RefreshDisplay();
    }
    SetStatusText(0, board.StatusText());
    if (!board.Tracker().BoardVisible()) {
        if (++hintRetries <= AppTimers::MaxReReadRetries) {
            reReadTimer.start(AppTimers::ReReadRetry);
        }
        return;
    }
    if (options.AlwaysHint != 0 && (!board.Tracker().GameOverSeen() || !board.autoPlayActive)) {
        ShowHint();
    }
}

void CReruZidavodovDlg::OnHintTimeout() {
    if (options.AlwaysHint == 0) {
        board.showMarkers = false;
        RefreshDisplay();
    }
}

void CReruZidavodovDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int sourceTop = SkinSourceTop(expanded, SkinLayout::CollapseOffset);
    painter.drawPixmap(0, 0, skin, 0, sourceTop, -1, -1);
    painter.setFont(ArialFont(-FontPixelHeight(SkinLayout::StatusFontPoints), false));
    const COLORREF colour = SkinLayout::StatusText;
    painter.setPen(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    const auto panes = StatusPaneRects({width(), height()});
    for (std::size_t pane = 0; pane < panes.size(); ++pane) {
        const Rect& r = panes[pane];
        painter.drawText(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         FromUtf8(statusTexts[pane]));
    }
}

void CReruZidavodovDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window manager's own menu cannot take items, so Options and About live here.
    QMenu menu(this);
    menu.addAction(AppTexts::OptionsItem, this, &CReruZidavodovDlg::OpenOptions);
    menu.addSeparator();
    menu.addAction(AppTexts::AboutItem, this, &CReruZidavodovDlg::ShowAbout);
    menu.exec(event->globalPos());
}

void CReruZidavodovDlg::ShowAbout() {
    QMessageBox::about(this, QStringLiteral("About Tarnwick"),
                       QStringLiteral("Tarnwick 2.2\nA Golf Solitaire assistant: it reads the "
                                      "game from the screen and hints or plays the best move."));
}

}  // namespace tarnwick
