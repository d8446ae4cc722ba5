#include <chrono>

#include "assistant/CReruZidavodovBoard.h"
#include "platform/ThreadClock.h"

namespace tarnwick {

namespace {

// Pauses of one click on the game, in milliseconds: the cursor settles before the button
// goes down, the button is held briefly, and the game sees the release before the cursor
// goes back. The position goes with every step.
constexpr ClickTiming PlayClick = {
    .settleMs = 10, .holdMs = 6, .releaseMs = 2, .repeatPosition = true};

}  // namespace

bool CReruZidavodovBoard::ComputeHint(bool refresh) {
    hintDelay = 0;
    if (CurrentStopToken().stop_requested()) {
        return false;  // a stopped worker that is still ending acts on nothing
    }
    std::lock_guard pass(passLock);
    if (refresh && (!EnsureGameWindow() || !RefreshBoard())) {
        return false;
    }
    // The search works on copies, so that the panel and the counters stay readable while it
    // runs; only this pass changes the probe meanwhile.
    CardsData position;
    HintSituation situation;
    ProbeState probe;
    StrongHintSettings strong;
    {
        const auto locked = State();
        const GameHistory& history = locked->tracker.History();
        strong.stockLeft = history.StockLeft();
        strong.run = history.Run();
        position.CopyFrom(locked->tracker.Live());
        position.stockButtonVisible = locked->tracker.Live().stockButtonVisible;
        situation = {.alternateLayout = locked->tracker.AlternateLayout(),
                     .undoVisible = locked->tracker.UndoVisible(),
                     .playMoves = PassPlaysMoves()};
        probe = locked->probe;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t cpuStarted = ThreadCpuMicroseconds();
    strong.deck = situation.alternateLayout ? AlternateDeck() : StandardDeck();
    const HintChoice choice =
        hintEngine == HintEngine::Strong
            ? ChooseStrongHint(position, situation, strong, CurrentStopToken())
            : ChooseHint(position, situation, probe, CurrentStopToken());
    // A computation begun afresh counts as one more; the time is shared between them.
    const auto computations = static_cast<double>(choice.restarts + 1);
    const BoardState::HintTiming timing = {
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
                .count() /
            computations,
        static_cast<double>(ThreadCpuMicroseconds() - cpuStarted) / computations};
    {
        const auto locked = State();
        locked->hintMoves = choice.moves;
        locked->probe = std::move(probe);
        for (int computation = 0; computation <= choice.restarts; ++computation) {
            locked->hintTimes.Push(timing);
        }
    }
    for (const Move& move : choice.moves) {
        PlayMove(move);
    }
    return true;
}

bool CReruZidavodovBoard::PlayMove(const Move& move) {
    std::lock_guard pass(passLock);
    if (!PassPlaysMoves()) {
        return true;
    }
    if (IsPrimaryButtonHeld()) {
        return false;
    }
    BringGameToFront();
    if (!ClickGame({move.clickX, move.clickY}, PlayClick)) {
        return true;
    }
    {
        const auto locked = State();
        if (move.clickY < GamePoints::LayoutClickLimitY) {
            locked->probe.triedMoves.push_back(move);
        }
        const Card& stock = locked->tracker.Live().stock;
        if (stock.value == FaceDown && move.SameClickPoint(StockMove(stock))) {
            locked->tracker.History().DealClicked();
        }
    }
    lastClickTick = desktop.TickCount();
    hintDelay = State()->tracker.AlternateLayout()
                    ? AlternatePlayDelayMs
                    : (move.playedRed ? RedPlayDelayMs : PlayDelayMs);
    return true;
}

}  // namespace tarnwick
