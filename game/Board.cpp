/*
 * Supplies the board's default behaviour and turns a click in the game area into pointer input
 * sent through CurrentDesktop(). ClickAt converts its point with ToScreenPoint, which relies on
 * gameWindow and gameScreen.anchor, so the game must have been located first. Movement and button
 * events are sent separately.
 */
#include "game/Board.h"

#include "capture/WindowFinder.h"
#include "game/StringTable.h"
#include "platform/CurrentDesktop.h"

namespace tarnwick {

namespace {
// The primary button is the right one when the user has swapped the buttons.
MouseButton PrimaryButton(const Desktop& desktop) {
    return desktop.AreButtonsSwapped() ? MouseButton::Right : MouseButton::Left;
}
}  // namespace

Board::Board() : statusText(LoadResourceString(StringIds::GameNotFound)) {}

void Board::ResetBoard() {
    lastClickTick = CurrentDesktop().TickCount();
    hintDelay = 0;
    progressCounter = 0;
    showBoard = false;
}

bool Board::ReadBoard(const Rect&, const CExtBitmap*) {
    return true;
}

bool Board::ReadSpecialScreens(const CExtBitmap&) {
    return false;
}

void Board::ClickAt(Point point) {
    if (!playMoves) {
        return;
    }
    Desktop& desktop = CurrentDesktop();
    // Saved before the pointer moves, already in screen coordinates, so it goes back at the end
    // without conversion.
    const Point saved = desktop.CursorPosition();
    ToScreenPoint(point);
    MouseMoveTo(point.x, point.y);
    desktop.Sleep(ClickPauseMs);
    MouseClick();
    desktop.Sleep(ClickPauseMs);
    MouseMoveTo(saved.x, saved.y);
    showOk = false;
}

bool Board::IsPrimaryButtonHeld() const {
    return CurrentDesktop().IsPrimaryButtonHeld();
}

void Board::ToScreenPoint(Point& point) const {
    const Point anchor = gameScreen.anchor;
    // With the anchor at (100, 50), click point (10, 20) becomes (110, 70) plus ClickOffset, still
    // relative to the window; WindowPointToScreen makes it a screen position.
    point = WindowPointToScreen(gameWindow, {point.x + anchor.x + GameArea::ClickOffset.x,
                                             point.y + anchor.y + GameArea::ClickOffset.y});
}

void Board::MouseMoveTo(std::int32_t x, std::int32_t y) const {
    CurrentDesktop().SendMouse({MouseAction::Move, MouseButton::Left, {x, y}});
}

void Board::MouseButtonDown() const {
    Desktop& desktop = CurrentDesktop();
    // No position goes along, so the pointer must already be in place; ClickAt moves it first.
    desktop.SendMouse({MouseAction::ButtonDown, PrimaryButton(desktop), {}});
}

void Board::MouseButtonUp() const {
    Desktop& desktop = CurrentDesktop();
    desktop.SendMouse({MouseAction::ButtonUp, PrimaryButton(desktop), {}});
}

void Board::MouseClick() const {
    MouseButtonDown();
    MouseButtonUp();
}

}  // namespace tarnwick
