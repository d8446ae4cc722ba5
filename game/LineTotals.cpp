/*
 * Adds up the counters of a line's moves and ranks two lines figure by figure, in a fixed order of
 * importance. A search starts from Worst and replaces its best whenever IsBetterThan says so.
 */
#include "game/LineTotals.h"

#include <array>

namespace tarnwick {

namespace {

// Keeps a negative counter in one move from cancelling gains made by another.
int Positive(int value) {
    return value > 0 ? value : 0;
}

}  // namespace

LineTotals LineTotals::Of(const std::vector<Move>& line) {
    LineTotals totals;
    for (const Move& move : line) {
        totals.freed += Positive(move.cardsFreed);
        totals.ends += move.playedEnd ? 1 : 0;
        totals.revealed += Positive(move.faceDownFreed);
        totals.wilds += Positive(move.wildsFreed);
        totals.stars += Positive(move.starsCollected);
        totals.reds += move.playedRed ? 1 : 0;
        totals.spent += move.starSpent ? 1 : 0;
        totals.redCards += Positive(move.redFreed);
    }
    return totals;
}

// Of never returns a negative freed, so even a line that frees nothing wins on the first figure, 0
// against -1.
LineTotals LineTotals::Worst() {
    return LineTotals{-1, -1, -1, -1, -1, -1, 100, -1};
}

bool LineTotals::IsBetterThan(const LineTotals& other) const {
    // Negating spent turns every comparison into "higher is better".
    const std::array<int, 8> mine{freed, ends, revealed, wilds, stars, reds, -spent, redCards};
    const std::array<int, 8> theirs{other.freed, other.ends, other.revealed, other.wilds,
                                    other.stars, other.reds, -other.spent,   other.redCards};
    // Arrays compare lexicographically: with freed 3 on both sides, ends of 1 against 0 decides,
    // however many stars follow.
    return mine > theirs;
}

}  // namespace tarnwick
