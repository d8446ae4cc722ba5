#include "assistant/Board.h"

#include "capture/WindowFinder.h"

namespace tarnwick {

namespace {
// The display depth of a palette display, which the reader cannot read.
constexpr int kPaletteDepth = 8;
// A click on the game's OK dialog: the cursor settles, the button goes down and up.
constexpr ClickTiming kOkClick = {.settleMs = 4, .releaseMs = 4};
// The play-again button is held 8 to 15 ms, as a hand would.
constexpr ClickTiming kPlayAgainClick = {.holdMs = 8, .holdSpreadMs = 8};
}  // namespace

Board::Board(Desktop& desktop) : desktop(desktop), gameScreen(desktop), input(desktop) {}

bool Board::EnsureGameWindow() {
    std::lock_guard lock(stateLock);
    if (gameWindow != kNoWindow && desktop.IsWindow(gameWindow)) {
        return true;
    }
    gameWindow = kNoWindow;
    if (gameScreen.SelectGameWindow()) {
        gameWindow = gameScreen.Window();
        lastGameWindow = gameScreen.Window();
    }
    if (gameWindow == kNoWindow) {
        const bool lastStillThere = lastGameWindow != kNoWindow && desktop.IsWindow(lastGameWindow);
        tracker.SetStatus(lastStillThere ? BoardStatus::Waiting : BoardStatus::GameNotFound);
        return false;
    }
    if (!gameScreen.IsLocated()) {
        tracker.SetStatus(WaitingStatus());
    }
    return true;
}

bool Board::RefreshBoard() {
    std::lock_guard lock(stateLock);
    if (!gameScreen.LocateGameArea()) {
        tracker.SetStatus(WaitingStatus());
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
    return ReadBoard(rect, nullptr) && tracker.BoardVisible();
}

void Board::AssumeGameArea(WindowId window, Point anchor) {
    std::lock_guard lock(stateLock);
    gameScreen.AssumeLocated(window, anchor);
    gameWindow = window;
    lastGameWindow = window;
    readWindow = window;
    readAnchor = anchor;
}

void Board::SetOwnWindow(WindowId window) {
    std::lock_guard lock(stateLock);
    gameScreen.SetOwnWindow(window);
}

bool Board::CaptureGameArea(const Rect& rect, CExtBitmap& image) {
    // Nothing is captured while the user holds the button: the picture may be mid-drag.
    if (IsPrimaryButtonHeld()) {
        tracker.NoPicture(BoardStatus::Waiting);
        return false;
    }
    const bool captured = image.CaptureScreenRect(desktop, rect, captureDepth, markerCover);
    if (!captured || captureDepth == kPaletteDepth) {
        const BoardStatus why = captured ? BoardStatus::PaletteDisplay : BoardStatus::Waiting;
        tracker.NoPicture(WindowStillThere() ? why : BoardStatus::GameNotFound);
        gameWindow = kNoWindow;
        return false;
    }
    readWindow = gameScreen.Window();
    readAnchor = gameScreen.Anchor();
    return true;
}

bool Board::ClickGame(Point click, const ClickTiming& timing) {
    if (CurrentStopToken().stop_requested()) {
        return false;
    }
    input.Click(ToScreenPoint(click), timing);
    return true;
}

void Board::ClickOk(Point click) {
    if (playMoves && ClickGame(click, kOkClick)) {
        tracker.OkPressed();
    }
}

void Board::PressPlayAgain(const Rect& face) {
    // The point is drawn before the window is checked, so every run draws the same points.
    const Point point = GameInput::RandomPointIn(face);
    if (CurrentStopToken().stop_requested() || !desktop.IsWindow(readWindow)) {
        return;
    }
    input.Click(WindowPointToScreen(desktop, readWindow, point), kPlayAgainClick);
}

void Board::BringGameToFront() {
    if (readWindow != kNoWindow && desktop.IsWindow(readWindow)) {
        desktop.BringToFront(readWindow);
    }
}

bool Board::IsPrimaryButtonHeld() const {
    return desktop.IsPrimaryButtonHeld();
}

Point Board::ToScreenPoint(Point click) const {
    return WindowPointToScreen(desktop, readWindow,
                               {click.x + readAnchor.x + GameArea::ClickOffset.x,
                                click.y + readAnchor.y + GameArea::ClickOffset.y});
}

BoardStatus Board::WaitingStatus() const {
    return gameScreen.ZoomResetPending() ? BoardStatus::WaitingForZoomReset : BoardStatus::Waiting;
}

bool Board::WindowStillThere() const {
    return lastGameWindow != kNoWindow && desktop.IsWindow(lastGameWindow);
}

}  // namespace tarnwick
