#include "assistant/CReruZidavodovBoard.h"

namespace tarnwick {

CReruZidavodovBoard::CReruZidavodovBoard(Desktop& desktop) : Board(desktop) {
    ResetBoard();
}

CReruZidavodovBoard::~CReruZidavodovBoard() {
    EndWorker();
}

std::string CReruZidavodovBoard::GetGameName() const {
    return " in Golf Solitaire";
}

void CReruZidavodovBoard::ResetBoard() {
    std::lock_guard lock(stateLock);
    tracker.ClearPositions();
    ForgetProbe();
}

void CReruZidavodovBoard::ForgetProbe() {
    probe.triedMoves.clear();
    probe.Reset();
}

void CReruZidavodovBoard::ClearHint() {
    std::lock_guard lock(stateLock);
    hintMoves.clear();
}

void CReruZidavodovBoard::ResetCounters() {
    hintDelay = 0;
    progressCounter = 0;
}

void CReruZidavodovBoard::SaveShownHint() {
    std::lock_guard lock(stateLock);
    shownHint = hintMoves;
}

bool CReruZidavodovBoard::IsHintUnchanged() {
    std::lock_guard lock(stateLock);
    return std::equal(hintMoves.begin(), hintMoves.end(), shownHint.begin(), shownHint.end(),
                      [](const Move& a, const Move& b) {
                          return a.panelX == b.panelX && a.panelY == b.panelY &&
                                 a.SameClickPoint(b);
                      });
}

void CReruZidavodovBoard::GetCaptureRect(Rect& rect) const {
    std::lock_guard lock(stateLock);
    if (!gameScreen.IsLocated()) {
        const auto window = desktop.QueryWindow(gameWindow);
        rect = window ? window->rect : Rect{};
        return;
    }
    rect = gameScreen.CaptureRect();
}

}  // namespace tarnwick
