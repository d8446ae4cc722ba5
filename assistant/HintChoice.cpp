/*
 * Picks the next move by working down a fixed order of choices. ChooseHint makes one
 * HintComputation after another until one finishes: each looks for a line of plays from the
 * deepest search down, then for a single play if a probe is running, then for Undo, the stock or
 * its button. The ProbeState outlives the call, so a choice also depends on what earlier calls
 * left in it.
 */
#include "assistant/HintChoice.h"

#include <algorithm>

#include "game/PlayRules.h"

namespace tarnwick {

namespace {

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

// One computation; false when it ended the probe and must be made afresh.
class HintComputation {
  public:
    HintComputation(const CardsData& position, const HintSituation& situation, ProbeState& probe,
                    std::stop_token stop, SearchEngine engine)
        : position(position),
          situation(situation),
          probe(probe),
          stop(std::move(stop)),
          engine(engine) {}

    // A committed probe skips Deepen, so single plays go on being shown until a probe card leaves
    // the board. False means that the probe was reset and nothing was added to `hint`.
    bool Run(std::vector<Move>& hint) {
        if (situation.alternateLayout) {
            probe.Reset();
        }
        if (probe.probeCommitted &&
            !std::all_of(probe.probeMoves.begin(), probe.probeMoves.end(),
                         [this](const Move& move) { return IsTargetOnBoard(position, move); })) {
            probe.Reset();  // one of the probe plays was made
        }
        if (!probe.probeCommitted) {
            switch (Deepen(hint)) {
                case Outcome::Chosen:
                    return true;
                case Outcome::Restart:
                    return false;
                case Outcome::NoLine:
                    break;
            }
        }
        if (stop.stop_requested()) {
            return true;  // an interrupted search chose nothing; act on nothing
        }
        if (probe.probing && PlaySinglePlay(hint)) {
            return true;
        }
        PlayNoPlay(hint);
        return true;
    }

  private:
    enum class Outcome { Chosen, Restart, NoLine };

    SearchCounts Search(int depth, bool excludeTried) {
        SearchOptions options;
        options.excludeTried = excludeTried;
        options.control = {&probe, stop};
        options.engine = engine;
        return SearchLine(position, bestLine, depth, options);
    }

    // From the deepest line down; the line is not emptied between depths, as the game's
    // own assistant does it.
    Outcome Deepen(std::vector<Move>& hint) {
        // Depth counts the plays after the first: 8 looks for nine plays, 0 for one. The first
        // depth whose line passes the tests below wins, so longer lines go before shorter ones.
        for (int depth = DeepestHintSearch; depth >= 0; --depth) {
            const SearchCounts counts = Search(depth, true);
            if (counts.result == 0 || bestLine.empty()) {
                continue;
            }
            // A running probe whose single plays turn no card is at a dead end; Run then lets
            // PlaySinglePlay look again with the tried plays allowed.
            if (depth == 0 && probe.probing && counts.revealLineCount == 0) {
                return Outcome::NoLine;
            }
            if (AllStarMoves(bestLine)) {
                continue;
            }
            // Only single plays are left and several of them turn a card: try them one by
            // one, going back with Undo from dead ends.
            if (depth == 0 && !situation.alternateLayout && counts.lineCount > 1 &&
                counts.revealLineCount > 1 && !probe.probing) {
                // Reset leaves the tried plays in place, so they must be cleared before `probing`
                // makes IsTriedMove count them again.
                probe.triedMoves.clear();
                probe.probing = true;
                ListPlayableMoves(position, probe.probeMoves);
                probe.probeMoves.push_back(UndoProbeEntry());
            }
            // The best line starts with a play the probe did not list, so its records no longer
            // fit the board. `hint` is still empty here, and the next computation starts with no
            // probe.
            if (probe.probing && !probe.IsProbeMove(bestLine.front())) {
                probe.Reset();
                return Outcome::Restart;
            }
            hint.push_back(bestLine.front());
            return Outcome::Chosen;
        }
        return Outcome::NoLine;
    }

    // A play found here ends the probe if it will be clicked; if it is just shown, the probe is
    // committed instead, as the board has not changed yet.
    bool PlaySinglePlay(std::vector<Move>& hint) {
        bestLine.clear();
        if (Search(0, false).result > 0 && !bestLine.empty()) {
            if (bestLine.front().isStarMove) {
                return false;
            }
            hint.push_back(bestLine.front());
            if (situation.playMoves) {
                probe.Reset();
            } else {
                probe.probeCommitted = true;
            }
            return true;
        }
        // Without a commitment a failed search falls through to PlayNoPlay, which puts a visible
        // Undo before the stock.
        if (probe.probeCommitted && position.stock.value == FaceDown &&
            !situation.alternateLayout) {
            hint.assign(1, StockMove(position.stock));
            if (situation.playMoves) {
                probe.Reset();
            }
            return true;
        }
        return false;
    }

    void PlayNoPlay(std::vector<Move>& hint) {
        // The probe stays active after Undo so that the next call can try another play. With plays
        // A and B listed, A gone from the board and B still there, A is marked as tried and B
        // stays open.
        if (situation.undoVisible && probe.probing) {
            // The plays of the probe already made are not tried again after Undo.
            for (const Move& move : probe.probeMoves) {
                if (!IsTargetOnBoard(position, move) && !probe.IsTriedMove(move)) {
                    probe.triedMoves.push_back(move);
                }
            }
            hint.push_back(UndoMove());
            return;
        }
        if (situation.alternateLayout) {
            return;
        }
        if (position.stock.value == FaceDown) {
            hint.push_back(StockMove(position.stock));
        }
        if (position.stockButtonVisible) {
            hint.push_back(StockButtonMove());
        }
        if (situation.playMoves && !hint.empty()) {
            probe.Reset();
        }
    }

    const CardsData& position;
    const HintSituation& situation;
    ProbeState& probe;
    std::stop_token stop;
    SearchEngine engine;
    std::vector<Move> bestLine;
};

}  // namespace

void ProbeState::Reset() {
    probeMoves.clear();
    probing = false;
    probeCommitted = false;
}

// Outside a probe no play counts as tried, whatever the list still holds.
bool ProbeState::IsTriedMove(const Move& move) const {
    return probing && SameClickPoint(triedMoves, move);
}

bool ProbeState::IsProbeMove(const Move& move) const {
    return SameClickPoint(probeMoves, move);
}

HintChoice ChooseHint(const CardsData& position, const HintSituation& situation, ProbeState& probe,
                      std::stop_token stop, SearchEngine engine) {
    HintChoice choice;
    while (!HintComputation(position, situation, probe, stop, engine).Run(choice.moves)) {
        ++choice.restarts;
    }
    return choice;
}

// Cards are matched by click point, so the panel position passed as zeros does not matter.
bool IsTargetOnBoard(const CardsData& position, const Move& move) {
    if (move.SameClickPoint(UndoMove())) {
        return true;
    }
    for (const auto& row : position.rows) {
        for (const auto& node : row) {
            if (CardMove(*node, 0, 0).SameClickPoint(move)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace tarnwick
