/*
 * Chooses the next move for the live board and, when playMoves is set, clicks it. Searches run
 * from the deepest limit down to single plays; when several single plays turn a card, a probe
 * tries them one by one and comes back with Undo. The probe's state (probeMoves, triedMoves,
 * probing, probeCommitted) outlives a call, so ComputeHint continues what earlier calls began.
 * When no play is chosen, Undo, the stock or the stock button is the fallback. stateLock covers
 * choosing, saving and comparing hints.
 */
#include <algorithm>
#include <chrono>

#include "game/CReruZidavodovBoard.h"
#include "game/PlayRules.h"
#include "platform/CurrentDesktop.h"

namespace tarnwick {

namespace {

// Pauses of one click on the game, in milliseconds: the cursor settles before the button
// goes down, the button is held briefly, and the game sees the release before the cursor
// goes back.
constexpr std::uint32_t SettleMs = 10;
constexpr std::uint32_t HoldMs = 6;
constexpr std::uint32_t ReleaseMs = 2;

bool SameClickPoint(const std::vector<Move>& moves, const Move& move) {
    return std::any_of(moves.begin(), moves.end(),
                       [&move](const Move& other) { return other.SameClickPoint(move); });
}

bool AllStarMoves(const std::vector<Move>& line) {
    return std::all_of(line.begin(), line.end(), [](const Move& move) { return move.isStarMove; });
}

// The probe's entry for the game's Undo button: its click point, no panel position.
Move UndoProbeEntry() {
    Move entry = UndoMove();
    entry.panelX = 0;
    entry.panelY = 0;
    return entry;
}

}  // namespace

std::string CReruZidavodovBoard::GetGameName() const {
    return " in Golf Solitaire";
}

bool CReruZidavodovBoard::ComputeHint(bool refresh) {
    hintDelay = 0;
    // Without `refresh` the choice is made from the live state already held.
    if (refresh && (!EnsureGameWindow() || !RefreshBoard())) {
        return false;
    }
    std::unique_lock lock(stateLock);
    const auto started = std::chrono::steady_clock::now();
    hintMicros.push_back(0.0);
    // An index is kept, not a reference: ChooseHint may call ComputeHint again, which appends its
    // own entry and may move the vector's storage.
    const std::size_t timing = hintMicros.size() - 1;
    hintMoves.clear();
    if (alternateLayout) {
        ResetProbe();
    }
    bestLine.clear();
    // One vanished target is enough to end the committed probe, since the board has then changed.
    if (probeCommitted) {
        // A probe play shown while nobody plays stays the hint until one of them is made.
        if (!std::all_of(probeMoves.begin(), probeMoves.end(),
                         [this](const Move& move) { return IsTargetOnBoard(move); })) {
            ResetProbe();
        }
    }
    const bool chosen = ChooseHint(lock);
    // ChooseHint may come back with `lock` released, so the mutex is taken again for the timing.
    // It is recursive, so this also works while `lock` still holds it.
    std::lock_guard relock(stateLock);
    hintMicros[timing] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
            .count();
    return chosen;
}

bool CReruZidavodovBoard::ChooseHint(std::unique_lock<std::recursive_mutex>& lock) {
    // A committed probe skips the searches altogether and goes on to PlaySinglePlay below.
    for (std::int32_t depth = DeepestSearch; depth >= 0 && !probeCommitted; --depth) {
        std::int32_t lineCount = 0;
        std::int32_t revealLineCount = 0;
        if (SearchFromLive(depth, true, lineCount, revealLineCount) == 0 || bestLine.empty()) {
            continue;
        }
        // While probing, a single play that turns no card is not taken here; PlaySinglePlay
        // decides, with tried moves allowed again.
        if (depth == 0 && probing && revealLineCount == 0) {
            break;
        }
        // A line of nothing but star moves is passed over in favour of a shallower search; at
        // depth 0 this ends the loop.
        if (AllStarMoves(bestLine)) {
            continue;
        }
        // Only single plays are left and several of them turn a card: try them one by one,
        // going back with Undo from dead ends.
        if (depth == 0 && !alternateLayout && lineCount > 1 && revealLineCount > 1 && !probing) {
            // Cleared before the first probe play, because PlayMove also records layout clicks
            // made outside a probe.
            triedMoves.clear();
            probing = true;
            StartProbe();
        }
        // The best move is not among those listed when the probe began, so the list no longer fits
        // the board. The probe is dropped and the whole choice made afresh from the same live
        // state.
        if (probing && !IsProbeMove(bestLine.front())) {
            ResetProbe();
            lock.unlock();
            ComputeHint(false);
            return true;
        }
        Hint(bestLine.front());
        return true;
    }
    if (CurrentStopToken().stop_requested()) {
        return true;  // an interrupted search chose nothing; act on nothing
    }
    bestLine.clear();
    if (probing && PlaySinglePlay()) {
        return true;
    }
    PlayNoPlay();
    return true;
}

// Ends a probe by settling on a play, tried ones included. When clicking, the probe is over at
// once; when only showing, probeCommitted keeps the hint steady across calls. Returns false if the
// choice is left to PlayNoPlay.
bool CReruZidavodovBoard::PlaySinglePlay() {
    std::int32_t lineCount = 0;
    std::int32_t revealLineCount = 0;
    if (SearchFromLive(0, false, lineCount, revealLineCount) > 0 && !bestLine.empty()) {
        if (bestLine.front().isStarMove) {
            return false;
        }
        Hint(bestLine.front());
        if (playMoves) {
            ResetProbe();
        } else {
            probeCommitted = true;
        }
        return true;
    }
    if (probeCommitted && liveState.stock.value == FaceDown && !alternateLayout) {
        hintMoves.assign(1, StockMove(liveState.stock));
        PlayMove(hintMoves.front());
        if (playMoves) {
            ResetProbe();
        }
        return true;
    }
    return false;
}

void CReruZidavodovBoard::PlayNoPlay() {
    bestLine.clear();
    if (undoVisible && probing) {
        // Done before the Undo click, while the live state still shows which probe cards have
        // gone; those count as tried after the return.
        ExcludeTriedProbeMoves();
        Hint(UndoMove());
        return;
    }
    if (alternateLayout) {
        return;
    }
    if (liveState.stock.value == FaceDown) {
        Hint(StockMove(liveState.stock));
        if (playMoves) {
            ResetProbe();
        }
    }
    if (liveState.stockButtonVisible) {
        Hint(StockButtonMove());
        if (playMoves) {
            ResetProbe();
        }
    }
}

void CReruZidavodovBoard::Hint(const Move& move) {
    hintMoves.push_back(move);
    PlayMove(move);
}

std::int32_t CReruZidavodovBoard::SearchFromLive(std::int32_t depth, bool excludeTried,
                                                 std::int32_t& lineCount,
                                                 std::int32_t& revealLineCount) {
    const SearchControl control{this, CurrentStopToken()};
    return SearchMoves(liveState, bestLine, 0, depth, lineCount, revealLineCount, excludeTried,
                       control);
}

// Returns true when playing is off, and false only when the primary button is already down, in
// which case nothing is clicked or recorded.
bool CReruZidavodovBoard::PlayMove(const Move& move) {
    if (!playMoves) {
        return true;
    }
    if (!PrimaryButtonUp()) {
        return false;
    }
    Desktop& desktop = CurrentDesktop();
    const WindowId window = lastGameWindow;
    if (window != kNoWindow && desktop.IsWindow(window)) {
        desktop.BringToFront(window);
    }
    // Clicks at or beyond this limit are not recorded as tried moves.
    if (move.clickY < LayoutClickLimitY) {
        triedMoves.push_back(move);
    }
    const Point saved = desktop.CursorPosition();
    Point point{move.clickX, move.clickY};
    ToScreenPoint(point);
    MouseMoveTo(point.x, point.y);
    desktop.Sleep(SettleMs);
    // The cursor is placed again right before the press, and again before the release, so a drift
    // during the pauses does not shift the click.
    MouseMoveTo(point.x, point.y);
    MouseButtonDown();
    desktop.Sleep(HoldMs);
    MouseMoveTo(point.x, point.y);
    MouseButtonUp();
    desktop.Sleep(ReleaseMs);
    MouseMoveTo(saved.x, saved.y);
    lastClickTick = desktop.TickCount();
    // The alternate layout's delay takes precedence over the one for a red card.
    hintDelay =
        alternateLayout ? AlternatePlayDelayMs : (move.playedRed ? RedPlayDelayMs : PlayDelayMs);
    return true;
}

// Leaves triedMoves alone: IsTriedMove ignores it while not probing, and the next probe clears it.
void CReruZidavodovBoard::ResetProbe() {
    probeMoves.clear();
    probing = false;
    probeCommitted = false;
}

void CReruZidavodovBoard::StartProbe() {
    ListPlayableMoves(liveState, probeMoves);
    probeMoves.push_back(UndoProbeEntry());
}

void CReruZidavodovBoard::ExcludeTriedProbeMoves() {
    for (const Move& move : probeMoves) {
        if (!IsTargetOnBoard(move) && !IsTriedMove(move)) {
            triedMoves.push_back(move);
        }
    }
}

bool CReruZidavodovBoard::IsTargetOnBoard(const Move& move) const {
    // Undo has no card in the layout, so it counts as present; otherwise its entry in probeMoves
    // would end a committed probe at once.
    if (move.SameClickPoint(UndoMove())) {
        return true;
    }
    for (const auto& row : liveState.rows) {
        for (const auto& node : row) {
            if (CardMove(*node, 0, 0).SameClickPoint(move)) {
                return true;
            }
        }
    }
    return false;
}

bool CReruZidavodovBoard::IsTriedMove(const Move& move) const {
    return probing && SameClickPoint(triedMoves, move);
}

bool CReruZidavodovBoard::IsProbeMove(const Move& move) const {
    return SameClickPoint(probeMoves, move);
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
    // Lists of different length compare unequal, and two empty ones count as unchanged.
    return std::equal(hintMoves.begin(), hintMoves.end(), shownHint.begin(), shownHint.end(),
                      [](const Move& a, const Move& b) {
                          return a.panelX == b.panelX && a.panelY == b.panelY &&
                                 a.SameClickPoint(b);
                      });
}

void CReruZidavodovBoard::GetCaptureRect(Rect& rect) const {
    // An anchor at exactly (0, 0) is taken as not set, and the window's own rectangle is used, or
    // an empty one if the query fails.
    if (gameScreen.anchor.x == 0 && gameScreen.anchor.y == 0) {
        const auto window = CurrentDesktop().QueryWindow(gameWindow);
        rect = window ? window->rect : Rect{};
        return;
    }
    rect = gameScreen.CaptureRect();
}

}  // namespace tarnwick
