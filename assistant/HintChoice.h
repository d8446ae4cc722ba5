#pragma once

#include <stop_token>
#include <vector>

#include "game/CardsData.h"
#include "game/Move.h"
#include "game/MoveSearch.h"

namespace tarnwick {

// The probe of hint selection. Near the end of a game the search sees only single plays
// because they turn face-down cards; the probe records the plays available, tries them one
// after another, and at a dead end presses the game's Undo button and tries another,
// never repeating a play already clicked.
struct ProbeState : TriedMoves {
    // Layout plays clicked since the probe started (or since the last reset), and the probe
    // plays found to have been made.
    std::vector<Move> triedMoves;
    // The plays available when the probe started, then the Undo button's entry.
    std::vector<Move> probeMoves;
    bool probing = false;
    // A probe play was shown while nobody played it: single plays are shown until the
    // position changes.
    bool probeCommitted = false;

    // Ends the probe; the tried plays stay.
    void Reset();
    bool IsTriedMove(const Move& move) const override;
    bool IsProbeMove(const Move& move) const;
};

// What the reading said besides the position, and whether the hint will be clicked.
struct HintSituation {
    bool alternateLayout = false;
    bool undoVisible = false;
    bool playMoves = false;
};

struct HintChoice {
    // The hint, in the order chosen: nothing, one move, or the stock and then the button on
    // the stock area. Only the first play of the best line is ever chosen; the rest is
    // worked out again after the game has answered.
    std::vector<Move> moves;
    // Computations begun afresh because the best line left the probe; each counts as one
    // more hint computation.
    int restarts = 0;
};

// The deepest search of hint selection: lines of nine plays.
inline constexpr int DeepestHintSearch = 8;

// Hint selection: the first play of the longest good line (searched from nine plays down),
// else the probe's single plays, else Undo, the stock or the button on the stock area. A
// function of the position, the situation and the probe, which it updates; a stop ends it
// with no hint.
HintChoice ChooseHint(const CardsData& position, const HintSituation& situation, ProbeState& probe,
                      std::stop_token stop = {}, SearchEngine engine = SearchOptions{}.engine);

// Whether the card that `move` plays is still in the position (Undo always is).
bool IsTargetOnBoard(const CardsData& position, const Move& move);

}  // namespace tarnwick
