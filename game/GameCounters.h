#pragma once

#include <cstdint>

namespace tarnwick {

// The counters that run across the games of a sitting: the games finished, the tokens (their
// scores added up) and the best token total so far. The last game's score stays apart from
// the banked tokens until something banks it (the next game, or the assistant's next reading
// of a board), so that it can still be shown on its own; the Tokens shown are both together.
// Sums stop at the largest value rather than wrap.
struct GameCounters {
    std::int32_t gamesPlayed = 0;
    std::int32_t tokens = 0;     // the banked scores
    std::int32_t lastScore = 0;  // the last game's score, not banked yet
    std::int32_t bestTokens = 0;

    // The Tokens the counters show: the banked ones and the last score. Summed wide, as both
    // may sit at the largest value.
    std::int64_t ShownTokens() const { return std::int64_t{tokens} + lastScore; }
    // Takes `score` as the last game's score and raises the best to the total it makes.
    void ShowScore(std::int32_t score);
    // Moves the last game's score into the banked tokens.
    void BankLastScore();
    // One more finished game with `score`: the game before it is banked, this one shown.
    void CountGame(std::int32_t score);
};

}  // namespace tarnwick
