/*
 * Keeps banked tokens, the last score and the best total in step, with sums that clamp at the
 * 32-bit limits.
 */
#include "game/GameCounters.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

namespace {
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void GameCounters::ShowScore(std::int32_t score) {
    lastScore = score;
    bestTokens = std::max(bestTokens, SaturatingAdd(tokens, score));
}

void GameCounters::BankLastScore() {
    if (lastScore > 0) {
        tokens = SaturatingAdd(tokens, lastScore);
        lastScore = 0;
    }
}

void GameCounters::CountGame(std::int32_t score) {
    // Banking first lets the best total include the previous game: tokens 10, last score 5 and a
    // new 7 give tokens 15 and a best of at least 22.
    BankLastScore();
    gamesPlayed = SaturatingAdd(gamesPlayed, 1);
    ShowScore(score);
}

}  // namespace tarnwick
