#include <chrono>

#include "assistant/CReruZidavodovBoard.h"

namespace tarnwick {

namespace {

// Pauses of one click on the game, in milliseconds: the cursor settles before the button
// goes down, the button is held briefly, and the game sees the release before the cursor
// goes back. The position goes with every step.
constexpr ClickTiming kPlayClick = {
    .settleMs = 10, .holdMs = 6, .releaseMs = 2, .repeatPosition = true};

}  // namespace

bool CReruZidavodovBoard::ComputeHint(bool refresh) {
    hintDelay = 0;
    if (CurrentStopToken().stop_requested()) {
        return false;  // a stopped worker that is still ending acts on nothing
    }
    std::lock_guard lock(stateLock);
    if (refresh && (!EnsureGameWindow() || !RefreshBoard())) {
        return false;
    }
    const auto started = std::chrono::steady_clock::now();
    const HintSituation situation{.alternateLayout = tracker.AlternateLayout(),
                                  .undoVisible = tracker.UndoVisible(),
                                  .playMoves = playMoves};
    StrongHintSettings strong;
    strong.deck = situation.alternateLayout ? AlternateDeck() : StandardDeck();
    const HintChoice choice =
        hintEngine == HintEngine::Strong
            ? ChooseStrongHint(tracker.Live(), situation, strong, CurrentStopToken())
            : ChooseHint(tracker.Live(), situation, probe, CurrentStopToken());
    hintMoves = choice.moves;
    for (const Move& move : choice.moves) {
        PlayMove(move);
    }
    // A computation begun afresh counts as one more; the time is shared between them.
    const double micros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
            .count();
    for (int computation = 0; computation <= choice.restarts; ++computation) {
        hintMicros.Push(micros / (choice.restarts + 1));
    }
    return true;
}

bool CReruZidavodovBoard::PlayMove(const Move& move) {
    if (!playMoves) {
        return true;
    }
    if (IsPrimaryButtonHeld()) {
        return false;
    }
    std::lock_guard lock(stateLock);
    BringGameToFront();
    if (!ClickGame({move.clickX, move.clickY}, kPlayClick)) {
        return true;
    }
    if (move.clickY < GamePoints::LayoutClickLimitY) {
        probe.triedMoves.push_back(move);
    }
    lastClickTick = desktop.TickCount();
    hintDelay = tracker.AlternateLayout() ? AlternatePlayDelayMs
                                          : (move.playedRed ? RedPlayDelayMs : PlayDelayMs);
    return true;
}

}  // namespace tarnwick
