/*
 * Joins the window's events to the board, the controller and the menu commands, and draws what
 * they report. Events come in through the handlers: commands go to RunCommand, and timers to
 * OnWindowTimer, which offers them to the ticker first. The controller answers through the
 * DialogView methods, which change button states, status panes and the hint panel. `expanded` and
 * `expandedClient` together decide every size and position, so they are changed before anything is
 * laid out again. `noteShown` lends status pane 0 to a menu command's result until its timer runs
 * out or a button is pressed.
 */
#include "app/win32/AssistantWindow.h"

#include <algorithm>

#include "ProjectVersion.h"
#include "app/AppIds.h"
#include "app/DialogSizing.h"
#include "app/win32/MainDialogIds.h"
#include "app/win32/OptionsDialog.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "notify/TickerAddress.h"
#include "panel/PanelPainter.h"
#include "panel/PanelSnapshot.h"
#include "panel/SkinLayout.h"
#include "settings/CConfig.h"
#include "settings/SettingsPaths.h"

namespace tarnwick {

namespace {

// The constructor's table of captions and pictures is read with the same index, so both must keep
// this order.
constexpr std::array<int, 4> ButtonIds = {AppButtons::ShowHint, AppButtons::AutoPlay,
                                          AppButtons::PlayHint, AppButtons::Collapse};
static_assert(IDC_SHOW_HINT == AppButtons::ShowHint && IDC_AUTO_PLAY == AppButtons::AutoPlay &&
                  IDC_PLAY_HINT == AppButtons::PlayHint && IDC_COLLAPSE == AppButtons::Collapse,
              "the dialog template's buttons are the window's");

// The skin's size at 96 dpi, the skin's own when it loaded.
Size SkinSize(const PixelBuffer& skin) {
    return skin.width > 0 ? Size{skin.width, skin.height} : Size{227, 328};
}

// Rows `top` to the end of `picture`.
PixelBuffer RowsFrom(const PixelBuffer& picture, std::int32_t top) {
    PixelBuffer rows;
    // A `top` outside the picture is no error: with 300 rows, 350 becomes 300 and gives no rows,
    // and -5 becomes 0 and gives all of them.
    top = std::clamp(top, 0, picture.height);
    rows.Resize(picture.width, picture.height - top);
    for (std::int32_t y = 0; y < rows.height; ++y) {
        // Copies a whole stride at a time, which relies on pictures of equal width having equal
        // strides.
        std::copy_n(picture.Row(top + y), rows.stride, rows.Row(y));
    }
    return rows;
}

// The ticker at the status line's right end of the expanded window; collapsed, the strip lies
// below the client area.
Rect TickerArea(Size expandedClient) {
    // A client of 227 by 328 gives left 142, top 308, right 225 and bottom 322, a strip 83 wide
    // and 14 high.
    return {expandedClient.width - 85, expandedClient.height - 20, expandedClient.width - 2,
            expandedClient.height - 6};
}

}  // namespace

// Members are built in the order the class declares them, and several need earlier ones: the board
// uses the moved-in `desktop`, `expandedClient` the skin, `window` that size, and the controller
// the board and the options. Moving a declaration in the header can therefore break this list
// without any change here.
AssistantWindow::AssistantWindow(AppDesktop appDesktop, std::filesystem::path ini, int logicalDpi)
    : desktop(std::move(appDesktop)),
      board(*desktop.desktop),
      iniPath(std::move(ini)),
      pictures(PanelPictures::Load()),
      skin(LoadBitmapResource(BitmapIds::PanelSkin)),
      // The skin's size at 96 dpi; larger screens stretch the window so the status font fits.
      expandedClient(DialogSizeForDpi(SkinSize(skin), logicalDpi)),
      window(IDD_MAIN, AppTexts::Caption, expandedClient, MakeHandlers()),
      ticker(window, TickerArea(expandedClient)),
      commands(opener, iniPath, GetExeDirectory()),
      controller(board, options, *this) {
    // Loaded before ApplySettings below, which reads the options.
    options.LoadOptions(CConfig(iniPath));
    window.SetIcon(LoadBitmapResource(BitmapIds::AppIcon));
    window.SetTextFont(FontPixelHeight(SkinLayout::StatusFontPoints));
    window.AddWindowMenuItem({AppTexts::AboutItem, MenuIds::About});
    BuildMenus();

    // Set again after BuildMenus, because a menu bar takes its height from the client area.
    window.SetClientSize(expandedClient);
    panelPicture.Resize(PanelLayout::PanelSize.width, PanelLayout::PanelSize.height);
    const std::array<std::pair<const char*, BitmapIds::ButtonSet>, 4> buttons = {{
        {"Show Hint", BitmapIds::ShowHintButton},
        {AppTexts::Start, BitmapIds::AutoPlayButton},
        {"Play Hint", BitmapIds::PlayHintButton},
        {AppTexts::Collapse, BitmapIds::CollapseButton},
    }};
    for (std::size_t i = 0; i < ButtonIds.size(); ++i) {
        const Point at = ButtonPosition(ButtonIds[i], true);
        window.PlaceButton(ButtonIds[i], buttons[i].first,
                           {at.x, at.y, at.x + SkinLayout::ButtonSize.width,
                            at.y + SkinLayout::ButtonSize.height});
        // Also creates the button's entry in `faces`; until then the picture handler has nothing
        // to give for it.
        SetButtonPictures(ButtonIds[i], buttons[i].second);
    }
    ShowSkin();

    // The assistant's own window is never taken for the game.
    board.SetOwnWindow(desktop.ownWindowIsNative ? window.NativeId() : desktop.ownWindow);
    // The tray icon is there from the start, hidden until the settings or the minimise box
    // want it.
    tray.Create();
    tray.HideIcon();
    ApplySettings(true);
    // Comes after ApplySettings, so these are the texts that stand at the start whatever the
    // controller reported before.
    statusTexts[0] = board.StatusText();
    statusTexts[1] = AutoPlayController::FormatElapsed(0);
    ShowStatusTexts();
    controller.StartWindowTimers();
    // Until a game window is known there is nothing to hint or play.
    for (const int id : {AppButtons::AutoPlay, AppButtons::ShowHint, AppButtons::PlayHint}) {
        window.EnableButton(id, false);
    }
}

// Runs while `window` is being built, before the ticker, the menu commands and the controller
// exist. It may therefore only capture `this`, and must call none of them itself.
SkinnedWindow::Handlers AssistantWindow::MakeHandlers() {
    SkinnedWindow::Handlers handlers;
    handlers.command = [this](int id) { RunCommand(id); };
    handlers.timer = [this](int id) { OnWindowTimer(id); };
    handlers.closeRequested = [this] { RequestClose(); };
    handlers.minimised = [this] { Minimised(); };
    handlers.trayActivated = [this] { Restore(); };
    handlers.buttonPicture = [this](int id, bool pressed, bool disabled) -> const PixelBuffer* {
        const auto found = faces.find(id);
        if (found == faces.end()) {
            return nullptr;
        }
        // The choice is used as an index, so its values must match the order in which
        // SetButtonPictures stores the four pictures: normal, hover, pressed, disabled.
        const ButtonPicture shown =
            ChooseButtonPicture(pressed, found->second.state.Hover(), disabled);
        return &found->second.pictures[static_cast<std::size_t>(shown)];
    };
    // The result tells the window whether to repaint the button; an id without a face never asks
    // for it.
    handlers.buttonPointer = [this](int id, const SkinnedWindow::ButtonPointer& pointer) {
        const auto found = faces.find(id);
        // The window hears when the pointer leaves, so it needs no pointer capture.
        return found != faces.end() && found->second.state
                                           .OnPointerMove({.primaryDown = pointer.primaryDown,
                                                           .programActive = pointer.programActive,
                                                           .buttonHoldsCapture = pointer.following,
                                                           .pointerOnButton = pointer.onButton})
                                           .repaint;
    };
    handlers.dpiChanged = [this](SkinnedWindow::Dpi dpi) {
        // Worked out from the skin's own size rather than the present one, so moving between
        // screens adds up no rounding.
        expandedClient = DialogSizeForDpi(SkinSize(skin), MeanDpi(dpi.x, dpi.y));
        window.SetClientSize(ClientSize(expandedClient, expanded));
        // The strip gets its place in the expanded window even while collapsed, so expanding need
        // not move it.
        ticker.MoveTo(TickerArea(expandedClient));
        ShowStatusTexts();
    };
    handlers.buttonFocusLost = [this](int id) {
        const auto found = faces.find(id);
        return found != faces.end() && found->second.state.OnFocusLost().repaint;
    };
    return handlers;
}

void AssistantWindow::BuildMenus() {
    std::vector<MenuColumn> columns;
    columns.push_back({"&Options",
                       {{AppTexts::OptionsItem, MenuIds::ProgramOptions},
                        {},
                        {"Request a feature", MenuIds::RequestFeature}}});
    // Read once: changes to the settings file show at the next start.
    MenuColumn roomsMenu{"&Rooms", {}};
    rooms = commands.LoadRooms();
    for (const RoomItem& room : rooms) {
        // The caption is the user's text, never an access key marker.
        std::string caption;
        // A room called "Aces & Kings" becomes "Aces && Kings", which a Windows menu shows with a
        // single ampersand.
        for (const char c : room.caption) {
            caption += c == '&' ? std::string("&&") : std::string(1, c);
        }
        roomsMenu.entries.push_back({caption, room.id});
    }
    columns.push_back(std::move(roomsMenu));
    columns.push_back({"&Help",
                       {{"&About...", MenuIds::About},
                        {},
                        {"&Website", MenuIds::Website},
                        {"&Instructions", MenuIds::Instructions},
                        {},
                        {"&Submit a bug report", MenuIds::BugReport}}});
    window.SetMenuBar(columns);
    // The tray icon's menu: Restore (also the icon's click), Options, Exit.
    window.SetTrayMenu({{"&Restore", MenuIds::Restore},
                        {},
                        {"&Options...", MenuIds::ProgramOptions},
                        {},
                        {"&Exit", MenuIds::Exit}},
                       MenuIds::Restore);
}

void AssistantWindow::SetButtonPictures(int id, const BitmapIds::ButtonSet& set) {
    // Creates the entry on first use and replaces its pictures later. The picture handler hands
    // out pointers into this entry, and a std::map keeps it in place when other buttons are added.
    ButtonFace& face = faces[id];
    face.pictures = {LoadBitmapResource(set.normal), LoadBitmapResource(set.hover),
                     LoadBitmapResource(set.pressed), LoadBitmapResource(set.disabled)};
    face.state.OnNewPictures();
    // Last, so that the redraw finds the new pictures.
    window.RedrawButton(id);
}

int AssistantWindow::Run() {
    return window.Run();
}

// Serves the buttons, the menu bar and the tray menu alike, so an id means the same wherever it
// comes from.
void AssistantWindow::RunCommand(int id) {
    switch (id) {
        case AppButtons::ShowHint:
        case AppButtons::PlayHint:
        case AppButtons::AutoPlay:
        case AppButtons::Collapse:
            // A button pressed ends a menu command's note, so that what it does shows at once.
            if (noteShown) {
                noteShown = false;
                window.KillTimer(AppTimers::CommandNote);
            }
            if (id == AppButtons::ShowHint) {
                controller.ShowHint();
            } else if (id == AppButtons::PlayHint) {
                controller.PlayHint();
            } else if (id == AppButtons::AutoPlay) {
                controller.StartStop();
            } else {
                CollapseExpand();
            }
            return;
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
            std::filesystem::path folder;
            const std::string status = commands.WriteBugReport(board, folder);
            ShowCommandResult(status);
            window.ShowMessage("Bug report", status);
            return;
        }
        case MenuIds::Restore:
            Restore();
            return;
        case MenuIds::Exit:
            RequestClose();
            return;
        default:
            // Room ids lie from FirstRoom upwards and have no case of their own; a smaller unknown
            // id does nothing.
            if (id >= MenuIds::FirstRoom) {
                ShowCommandResult(commands.OpenRoom(id));
            }
            return;
    }
}

void AssistantWindow::StartTicker() {
    // Reads the address from the settings file at each call, not from `options`.
    ticker.Start(TickerFileAddress(CConfig(iniPath)));
}

void AssistantWindow::OnWindowTimer(int id) {
    // The ticker claims its own timers first; the controller never sees them.
    if (ticker.OnTimer(id)) {
        return;
    }
    if (id == AppTimers::CommandNote) {
        // A window timer repeats until it is killed, and a note is to end once.
        window.KillTimer(id);
        // Cleared before the refresh, since ShowStatus drops texts for pane 0 while it is set.
        noteShown = false;
        controller.RefreshDisplay();
        return;
    }
    // The simulated desktop's clock moves with the wall clock, paced by the buttons timer.
    if (id == AppTimers::Buttons && desktop.advanceClock) {
        // The clock moves before the controller handles the same tick, so the controller meets the
        // new time.
        desktop.advanceClock(static_cast<std::uint32_t>(AppTimers::ButtonsPeriod.count()));
    }
    controller.OnTimer(id);
}

void AssistantWindow::ShowCommandResult(const std::string& status) {
    if (!status.empty()) {
        // Written directly, because ShowStatus would refuse it while an earlier note is still up.
        // An empty status leaves the pane and any running note alone.
        statusTexts[0] = status;
        ShowStatusTexts();
        noteShown = true;
        SetTimer(AppTimers::CommandNote, AppTimers::CommandNotePeriod);
    }
}

// A text for pane 0 that arrives during a note is dropped, not kept for later; that is why the end
// of the note asks the controller for a refresh. Panes other than 0 and 1 are ignored.
void AssistantWindow::ShowStatus(int pane, const std::string& text) {
    if (pane < 0 || pane > 1 || (pane == 0 && noteShown)) {
        return;
    }
    // Redraws only on a change, so a caller may repeat the same text at every tick.
    if (statusTexts[static_cast<std::size_t>(pane)] != text) {
        statusTexts[static_cast<std::size_t>(pane)] = text;
        ShowStatusTexts();
    }
}

// Places both texts afresh from the present client size, so it must follow every change of size or
// of `expanded`.
void AssistantWindow::ShowStatusTexts() {
    const Size client = ClientSize(expandedClient, expanded);
    const auto panes = StatusPaneRects(client);
    std::vector<TextBox> texts;
    for (std::size_t pane = 0; pane < panes.size(); ++pane) {
        texts.push_back({panes[pane], statusTexts[pane]});
    }
    window.ShowTexts(texts, SkinLayout::StatusText);
}

void AssistantWindow::ShowSkin() {
    // The first row taken from the skin depends on `expanded`, so callers set that flag
    // beforehand.
    window.ShowBackground(RowsFrom(skin, SkinSourceTop(expanded, SkinLayout::CollapseOffset)));
    RepaintPanel();
}

void AssistantWindow::CollapseExpand() {
    // Flipped first: the positions, sizes, skin and texts below are all worked out from the new
    // value.
    expanded = !expanded;
    for (const int id : ButtonIds) {
        window.MoveButton(id, ButtonPosition(id, expanded));
    }
    window.SetClientSize(ClientSize(expandedClient, expanded));
    // The button shows what the next press will do, not the present state.
    SetButtonPictures(AppButtons::Collapse,
                      expanded ? BitmapIds::CollapseButton : BitmapIds::ExpandButton);
    window.SetButtonText(AppButtons::Collapse, expanded ? AppTexts::Collapse : AppTexts::Expand);
    ShowSkin();
    ShowStatusTexts();
    // Saved at once, apart from the options that the dialog saves.
    CConfig(iniPath).WriteInt(SettingsKeys::WindowSection, SettingsKeys::Expanded,
                              expanded ? 1 : 0);
    controller.UpdateButtons();
}

// Runs at the start and again after the options dialog is accepted; only the first run may play
// the start-up sound. A relative sound file is looked up from the program's folder.
void AssistantWindow::ApplySettings(bool atStartUp) {
    window.SetTopmost(options.AlwaysOnTop != 0);
    if (atStartUp && options.PlaySoundStartup2 != 0 && !options.SoundFile.empty()) {
        PlaySettingsSound(MakeFullPath(GetExeDirectory(), options.SoundFile));
    }
    controller.ApplyPlaySettings();
    tray.ApplySettings(options.MinimizeToTray != 0, window.Visible());
}

void AssistantWindow::OpenOptions() {
    // The dialog edits a copy: Cancel leaves the settings as they were.
    if (RunOptionsDialog(options, iniPath, window.NativeId())) {
        // Saved before they are applied, so the file already holds the settings the program goes
        // on with.
        options.SaveOptions(CConfig(iniPath));
        ApplySettings(false);
    }
}

void AssistantWindow::ShowAbout() {
    // The first line keeps the program's long-standing title; the next gives its version.
    window.ShowMessage(
        "About Tarnwick",
        "Tarnwick 2.2 - Pogo version\n\nVersion " + std::string(ProjectVersion) +
            ".\n\nA Golf Solitaire assistant: it reads the game from the screen, shows the best "
            "play and plays it on request.\n\nPogo is a registered trademark of Electronic "
            "Arts, Inc. Trademarks are used for identification purposes only; Tarnwick is not "
            "affiliated with their owners.");
}

void AssistantWindow::RequestClose() {
    // A run still on ends here as Stop ends it, with its summary and report.
    if (controller.Running()) {
        // StartStop is a toggle, so without the check above closing an idle window would start a
        // run.
        controller.StartStop();
    }
    window.Close();
}

void AssistantWindow::Minimised() {
    // When the tray does not take the window, it stays minimised in the ordinary way.
    if (tray.Minimise(options.MinimizeToTray != 0)) {
        // Hidden instead of minimised: the tray icon brings it back.
        window.Hide();
    }
}

void AssistantWindow::Restore() {
    // Before the tray is told, because the visibility passed on must be the one after restoring.
    window.Restore();
    tray.Restored(options.MinimizeToTray != 0, window.Visible());
}

void AssistantWindow::EnableButton(int button, bool enabled) {
    // Touches the window only on a change, so repeated calls with the same state cost no repaint.
    if (window.ButtonEnabled(button) != enabled) {
        window.EnableButton(button, enabled);
    }
}

void AssistantWindow::ShowRunning(bool running) {
    // One button both starts and stops, so its caption and its pictures must change together.
    window.SetButtonText(AppButtons::AutoPlay, running ? AppTexts::Stop : AppTexts::Start);
    SetButtonPictures(AppButtons::AutoPlay,
                      running ? BitmapIds::StopButton : BitmapIds::AutoPlayButton);
}

void AssistantWindow::RepaintPanel() {
    if (!expanded) {
        // Collapsed, the window has no panel: the inset is taken away and the board is not read.
        window.ShowInset(nullptr, {0, 0});
        return;
    }
    // Painted from a snapshot of the board as it is now, into a picture the constructor sized
    // once.
    PaintPanel(panelPicture, TakePanelSnapshot(board), pictures, text);
    window.ShowInset(&panelPicture, {0, 0});
}

void AssistantWindow::SetTimer(int id, std::chrono::milliseconds period) {
    // The window takes 32-bit milliseconds, so a period must not be negative and must stay below
    // about 49 days.
    window.SetTimer(id, static_cast<std::uint32_t>(period.count()));
}

void AssistantWindow::KillTimer(int id) {
    window.KillTimer(id);
}

}  // namespace tarnwick
