/*
 * Searches by brute force for the best line of a fixed length. SearchMoves lists the plays open in
 * a position, and TryCandidate plays each on a copy and calls SearchMoves again until the last
 * level. Lines that end early are dropped, and the survivors are ranked by their totals on the way
 * back up. SearchLine is the entry point and picks between this search and the fast one.
 */
#include "game/MoveSearch.h"

#include "game/FastSearch.h"
#include "game/LineTotals.h"
#include "game/PlayRules.h"

namespace tarnwick {

namespace {

// All candidates of one level are of one kind: single moves at the last depth, whole lines from
// the first play on above it. The continued flag tells which.
struct Level {
    std::vector<std::vector<Move>> candidates;
    bool continued = false;

    bool Full() const { return candidates.size() >= MaxCandidatesPerLevel; }
};

// Plays move on a private copy of the position and, below the last level, searches on
// from there. The candidate is kept only when a full-length continuation exists.
template <typename PlayOnCopy>
void TryCandidate(const CardsData& state, const std::vector<Move>& line, Move move, int depth,
                  int maxDepth, bool excludeTried, const SearchControl& control, Level& level,
                  PlayOnCopy playOnCopy) {
    if (level.Full()) {
        return;
    }
    CardsData next;
    next.CopyFrom(state);
    // Must run before the move is stored, since it fills in the counters that the ranking reads.
    playOnCopy(next, move);
    if (depth >= maxDepth) {
        level.candidates.push_back({move});
        return;
    }
    std::vector<Move> continuation = line;
    continuation.push_back(move);
    // The deeper counts are dropped; callers get only those of their own level.
    int deeperLines = 0;
    int deeperReveals = 0;
    if (SearchMoves(next, continuation, depth + 1, maxDepth, deeperLines, deeperReveals,
                    excludeTried, control) > 0) {
        level.candidates.push_back(std::move(continuation));
        level.continued = true;
    }
}

}  // namespace

int SearchMoves(const CardsData& state, std::vector<Move>& line, int depth, int maxDepth,
                int& lineCount, int& revealLineCount, bool excludeTried,
                const SearchControl& control) {
    Level level;
    bool someLocked = false;

    for (int r = 0; r < CardsData::MaxRows; ++r) {
        const CardsData::Row& row = state.rows[r];
        for (size_t i = 0; i < row.size(); ++i) {
            if (control.stop.stop_requested()) {
                return 0;
            }
            const CardNode& node = *row[i];
            if (!node.IsFree() || node.value == FaceDown) {
                continue;
            }
            if (node.value == WildCard && state.waste.value == WildCard) {
                continue;
            }
            // A greyed card that could be played after a star is what makes the star a play.
            if (node.locked && node.value != WildCard) {
                someLocked = true;
            }
            if (!IsPlayable(node, state.waste)) {
                continue;
            }
            Move move = CardMove(node, r, static_cast<int32_t>(i));
            if (excludeTried && control.triedMoves && control.triedMoves->IsTriedMove(move)) {
                continue;
            }
            move.card = node;
            // The card is found again by row and index in the copy, because playing the node at
            // hand would change state itself.
            TryCandidate(state, line, move, depth, maxDepth, excludeTried, control, level,
                         [r, i](CardsData& next, Move& played) {
                             next.ApplyPlay(next.rows[r][i].get(), played);
                         });
        }
    }

    // Tried last, so a card play wins over the star when their totals are equal.
    if (someLocked && state.starCount >= 1 && !state.starPile.locked) {
        TryCandidate(state, line, StarMove(), depth, maxDepth, excludeTried, control, level,
                     [](CardsData& next, Move&) { next.UseStar(); });
    }

    // A stop deeper down looks like a dead end there, so candidates gathered by then may be
    // incomplete and are thrown away.
    if (level.candidates.empty() || control.stop.stop_requested()) {
        return 0;
    }

    lineCount = 0;
    revealLineCount = 0;
    LineTotals bestTotals = LineTotals::Worst();
    const std::vector<Move>* best = &level.candidates.front();
    for (const std::vector<Move>& candidate : level.candidates) {
        const LineTotals totals = LineTotals::Of(candidate);
        if (!candidate.empty()) {
            ++lineCount;
        }
        if (totals.revealed > 0) {
            ++revealLineCount;
        }
        if (totals.IsBetterThan(bestTotals)) {
            bestTotals = totals;
            best = &candidate;
        }
    }

    // Deeper candidates already start with the incoming plays; single-move candidates
    // continue them.
    if (level.continued) {
        line.clear();
    }
    line.insert(line.end(), best->begin(), best->end());
    return static_cast<int>(level.candidates.size());
}

SearchCounts SearchLine(const CardsData& state, std::vector<Move>& line, int maxDepth,
                        const SearchOptions& options) {
    if (options.engine == SearchEngine::Fast) {
        return FastSearchLine(state, line, maxDepth, options);
    }
    SearchCounts counts;
    counts.result = SearchMoves(state, line, 0, maxDepth, counts.lineCount, counts.revealLineCount,
                                options.excludeTried, options.control);
    return counts;
}

}  // namespace tarnwick
