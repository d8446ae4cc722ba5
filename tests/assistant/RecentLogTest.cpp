#include "assistant/RecentLog.h"

#include <gtest/gtest.h>

#include "assistant/CReruZidavodovBoard.h"
#include "platform/sim/SimDesktop.h"

namespace tarnwick {
namespace {

TEST(RecentLog, KeepsTheNewestEntriesWithTheIndicesTheyWereGiven) {
    RecentLog<int> log(3);
    EXPECT_EQ(log.Total(), 0u);
    EXPECT_EQ(log.FirstKept(), 0u);
    for (int value = 10; value < 15; ++value) {
        log.Push(value);
    }
    EXPECT_EQ(log.Total(), 5u);
    EXPECT_EQ(log.FirstKept(), 2u);
    EXPECT_EQ(log.At(2), 12);
    EXPECT_EQ(log.At(4), 14);
}

// A run may last a day: one hint timing per computation and one record per game must not
// grow without end.
TEST(RecentLog, TheBoardsRunRecordsAreBounded) {
    SimDesktop desktop;
    CReruZidavodovBoard board(desktop);
    const auto state = board.State();
    for (std::size_t hint = 0; hint < BoardState::KeptHintTimings + 5; ++hint) {
        state->hintTimes.Push({1.0, 1.0});
    }
    EXPECT_EQ(state->hintTimes.Total() - state->hintTimes.FirstKept(), BoardState::KeptHintTimings);
    for (std::size_t game = 0; game < BoardState::KeptCountedGames + 5; ++game) {
        state->countedGames.Push({});
    }
    EXPECT_EQ(state->countedGames.Total() - state->countedGames.FirstKept(),
              BoardState::KeptCountedGames);
}

}  // namespace
}  // namespace tarnwick
