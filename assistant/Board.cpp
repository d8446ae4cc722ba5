#include "assistant/Board.h"

#include "locate/WindowFinder.h"

namespace tarnwick {

namespace {
// The display depth of a palette display, which the reader cannot read.
constexpr int PaletteDepth = 8;
// A click on the game's OK dialog: the cursor settles, the button goes down and up.
constexpr ClickTiming OkClick = {.settleMs = 4, .releaseMs = 4};
// The play-again button is held 8 to 15 ms, as a hand would.
constexpr ClickTiming PlayAgainClick = {.holdMs = 8, .holdSpreadMs = 8};
}  // namespace

Board::Board(Desktop& desktop) : desktop(desktop), gameScreen(desktop), input(desktop) {
    // The locator's zoom reset goes through the one input path, and not from a stopped run.
    gameScreen.SetKeyPath([this](const std::vector<KeyInput>& keys) {
        if (CurrentStopToken().stop_requested()) {
            return false;
        }
        input.PressKeys(keys);
        return true;
    });
}

std::string Board::StatusText() const {
    const auto locked = State();
    if (!locked->workerFault.empty()) {
        return locked->workerFault;
    }
    if (locked->tracker.Status() == BoardStatus::GameShownScaled) {
        return GameShownAtText(locked->seenScalePercent);
    }
    return std::string(tarnwick::StatusText(locked->tracker.Status()));
}

bool Board::ComputeHintWithClicks(bool refresh, bool clicks) {
    std::lock_guard pass(passLock);
    passClicks = clicks;
    struct Restore {
        std::optional<bool>& mode;
        ~Restore() { mode.reset(); }
    } restore{passClicks};
    return ComputeHint(refresh);
}

bool Board::EnsureGameWindow() {
    std::lock_guard pass(passLock);
    if (gameWindow != NoWindow && desktop.IsWindow(gameWindow)) {
        return true;
    }
    gameWindow = NoWindow;
    if (gameScreen.SelectGameWindow()) {
        gameWindow = gameScreen.Window();
        lastGameWindow = gameScreen.Window();
    }
    if (gameWindow == NoWindow) {
        const bool lastStillThere = lastGameWindow != NoWindow && desktop.IsWindow(lastGameWindow);
        State()->tracker.SetStatus(lastStillThere ? BoardStatus::Waiting
                                                  : BoardStatus::GameNotFound);
        return false;
    }
    if (!gameScreen.IsLocated()) {
        SetWaitingStatus();
    }
    return true;
}

bool Board::RefreshBoard() {
    std::lock_guard pass(passLock);
    if (!gameScreen.LocateGameArea()) {
        SetWaitingStatus();
        return false;
    }
    // The window where the game was found is the one read and clicked from now on.
    gameWindow = gameScreen.Window();
    lastGameWindow = gameScreen.Window();
    markerCover = gameScreen.CheckBlankOutMarker() ? MarkerCover::PaintWhite : MarkerCover::None;
    if (CurrentStopToken().stop_requested()) {
        return false;  // a stopped worker reads nothing more
    }
    Rect rect;
    GetCaptureRect(rect);
    return ReadBoard(rect, nullptr) && State()->tracker.BoardVisible();
}

void Board::AssumeGameArea(WindowId window, Point anchor) {
    std::lock_guard pass(passLock);
    gameScreen.AssumeLocated(window, anchor);
    gameWindow = window;
    lastGameWindow = window;
    readWindow = window;
    readAnchor = anchor;
    readScale = {};
}

void Board::SetOwnWindow(WindowId window) {
    std::lock_guard pass(passLock);
    gameScreen.SetOwnWindow(window);
}

bool Board::CaptureGameArea(const Rect& rect, CExtBitmap& image) {
    // Nothing is captured while the user holds the button: the picture may be mid-drag.
    if (IsPrimaryButtonHeld()) {
        State()->tracker.NoPicture(BoardStatus::Waiting);
        return false;
    }
    const bool captured = image.CaptureScreenRect(desktop, rect, captureDepth, markerCover,
                                                  gameScreen.GameAreaScale());
    if (!captured || captureDepth == PaletteDepth) {
        const BoardStatus why = captured ? BoardStatus::PaletteDisplay : BoardStatus::Waiting;
        const BoardStatus status = WindowStillThere() ? why : BoardStatus::GameNotFound;
        State()->tracker.NoPicture(status);
        gameWindow = NoWindow;
        return false;
    }
    readWindow = gameScreen.Window();
    readAnchor = gameScreen.Anchor();
    readScale = gameScreen.Scale();
    return true;
}

bool Board::ClickGame(Point click, const ClickTiming& timing) {
    if (CurrentStopToken().stop_requested()) {
        return false;
    }
    return input.Click(ToScreenPoint(click), timing);
}

void Board::ClickOk(Point click) {
    if (PassPlaysMoves() && ClickGame(click, OkClick)) {
        State()->tracker.OkPressed();
    }
}

void Board::PressPlayAgain(const Rect& face) {
    // The point is drawn before the window is checked, so every run draws the same points.
    const Point point = GameInput::RandomPointIn(face);
    if (CurrentStopToken().stop_requested() || !desktop.IsWindow(readWindow)) {
        return;
    }
    input.Click(WindowPointToScreen(desktop, readWindow, readScale.MiddleToScreen(point)),
                PlayAgainClick);
}

void Board::BringGameToFront() {
    if (readWindow != NoWindow && desktop.IsWindow(readWindow)) {
        desktop.BringToFront(readWindow);
    }
}

bool Board::IsPrimaryButtonHeld() const {
    return desktop.IsPrimaryButtonHeld();
}

Point Board::ToScreenPoint(Point click) const {
    std::lock_guard pass(passLock);
    return WindowPointToScreen(
        desktop, readWindow,
        readScale.MiddleToScreen({click.x + readAnchor.x + GameArea::ClickOffset.x,
                                  click.y + readAnchor.y + GameArea::ClickOffset.y}));
}

void Board::SetWaitingStatus() {
    const std::int32_t seen = gameScreen.SeenPercent();
    const BoardStatus status = seen > 0                        ? BoardStatus::GameShownScaled
                               : gameScreen.ZoomResetPending() ? BoardStatus::WaitingForZoomReset
                                                               : BoardStatus::Waiting;
    const auto locked = State();
    locked->seenScalePercent = seen;
    locked->tracker.SetStatus(status);
}

bool Board::WindowStillThere() const {
    return lastGameWindow != NoWindow && desktop.IsWindow(lastGameWindow);
}

}  // namespace tarnwick
