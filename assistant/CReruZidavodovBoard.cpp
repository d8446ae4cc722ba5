/*
 * Sets up and ends the board, and serves the hint and the capture area to other threads. The hint
 * and its shown copy are touched only under the state lock, while the capture area is worked out
 * under passLock.
 */
#include "assistant/CReruZidavodovBoard.h"

namespace tarnwick {

CReruZidavodovBoard::CReruZidavodovBoard(Desktop& desktop) : Board(desktop) {
    ResetBoard();
}

// The worker calls this class's overrides and uses its reader, so it must be joined before these
// members are destroyed; the base destructor would come too late.
CReruZidavodovBoard::~CReruZidavodovBoard() {
    EndWorker();
}

std::string CReruZidavodovBoard::GetGameName() const {
    return " in Golf Solitaire";
}

void CReruZidavodovBoard::ResetBoard() {
    const auto locked = State();
    locked->tracker.ClearPositions();
    locked->probe = {};
}

void CReruZidavodovBoard::ClearHint() {
    State()->hintMoves.clear();
}

void CReruZidavodovBoard::ResetCounters() {
    hintDelay = 0;
    progressCounter = 0;
}

void CReruZidavodovBoard::SaveShownHint() {
    const auto locked = State();
    locked->shownHint = locked->hintMoves;
}

bool CReruZidavodovBoard::IsHintUnchanged() {
    const auto locked = State();
    const std::vector<Move>& hint = locked->hintMoves;
    const std::vector<Move>& shown = locked->shownHint;
    // Hints of different length differ, and two empty ones count as unchanged.
    return std::equal(
        hint.begin(), hint.end(), shown.begin(), shown.end(), [](const Move& a, const Move& b) {
            return a.panelX == b.panelX && a.panelY == b.panelY && a.SameClickPoint(b);
        });
}

void CReruZidavodovBoard::GetCaptureRect(Rect& rect) const {
    std::lock_guard pass(passLock);
    if (!gameScreen.IsLocated()) {
        const auto window = desktop.QueryWindow(gameWindow);
        // A window that can't be queried gives an empty rectangle.
        rect = window ? window->rect : Rect{};
        return;
    }
    rect = gameScreen.CaptureRect();
}

}  // namespace tarnwick
