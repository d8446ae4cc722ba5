#include "game/GameCounters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tarnwick {
namespace {

constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

// Games one after another, as the table and its session count them: each game banks the one
// before, the shown tokens are every score so far, and the best never falls.
TEST(GameCountersTest, EachGameBanksTheOneBeforeAndRaisesTheBest) {
    struct After {
        std::int32_t score;
        std::int32_t tokens;  // banked
        std::int64_t shownTokens;
        std::int32_t best;
    };
    const After games[] = {
        {37, 0, 37, 37},
        {5, 37, 42, 42},
        {120, 42, 162, 162},
        {1, 162, 163, 163},
    };
    GameCounters counters;
    std::int32_t played = 0;
    for (const After& game : games) {
        counters.CountGame(game.score);
        ++played;
        EXPECT_EQ(counters.gamesPlayed, played);
        EXPECT_EQ(counters.lastScore, game.score);
        EXPECT_EQ(counters.tokens, game.tokens);
        EXPECT_EQ(counters.ShownTokens(), game.shownTokens);
        EXPECT_EQ(counters.bestTokens, game.best);
    }

    counters.BankLastScore();
    EXPECT_EQ(counters.tokens, 163);
    EXPECT_EQ(counters.lastScore, 0);
    EXPECT_EQ(counters.ShownTokens(), 163) << "banking moves the score, it adds nothing";
}

// The assistant shows a score it does not count (a zero, or a repeated end screen): the best
// follows the total it makes, the games stay.
TEST(GameCountersTest, AShownScoreRaisesTheBestWithoutCountingAGame) {
    GameCounters counters;
    counters.tokens = 50;
    counters.bestTokens = 60;
    counters.ShowScore(4);
    EXPECT_EQ(counters.bestTokens, 60);
    counters.ShowScore(30);
    EXPECT_EQ(counters.bestTokens, 80);
    EXPECT_EQ(counters.lastScore, 30);
    EXPECT_EQ(counters.gamesPlayed, 0);
}

TEST(GameCountersTest, SumsStopAtTheLargestValue) {
    GameCounters counters;
    counters.tokens = Largest - 10;
    counters.CountGame(25);
    EXPECT_EQ(counters.bestTokens, Largest);
    EXPECT_EQ(counters.ShownTokens(), std::int64_t{Largest} + 15) << "shown wide";
    counters.CountGame(25);
    EXPECT_EQ(counters.tokens, Largest);
    EXPECT_EQ(counters.bestTokens, Largest);
    EXPECT_EQ(counters.gamesPlayed, 2);
}

}  // namespace
}  // namespace tarnwick
