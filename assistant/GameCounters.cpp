/*
 * Keeps the score arithmetic: an end screen's score is held in lastScore until it is banked into
 * tokens.
 */
#include "assistant/GameCounters.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

namespace {
// The sum is formed in 64 bits and then clamped: 2147483647 + 5 stays 2147483647.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

bool GameCounters::RecordScore(std::int32_t score) {
    const std::int32_t previous = lastScore;
    lastScore = score;
    if (scoreCounted) {
        return false;
    }
    // With 100 tokens and a score of 40, best becomes at least 140 before banking.
    bestTokens = std::max(bestTokens, SaturatingAdd(tokens, score));
    if (previous == 0 && score != 0) {
        ++gamesPlayed;
        scoreCounted = true;
        return true;
    }
    return false;
}

void GameCounters::BankLastScore() {
    if (lastScore > 0) {
        tokens = SaturatingAdd(tokens, lastScore);
        // Zeroed so that a second call adds nothing.
        lastScore = 0;
    }
}

}  // namespace tarnwick
