#pragma once

#include <cstdint>

namespace tarnwick {

// The Games, Tokens and Best counters of the hint panel, kept from the scores that the
// game's end screens show. They only grow by scores read off the screen and stop at the
// largest value rather than wrap.
struct GameCounters {
    std::int32_t gamesPlayed = 0;
    std::int32_t tokens = 0;
    std::int32_t lastScore = 0;
    std::int32_t bestTokens = 0;
    // The end screen stays up for several readings; its score counts once.
    bool scoreCounted = false;

    // Takes the score an end screen shows; true when it counted one more game.
    bool RecordScore(std::int32_t score);
    // The last game's score is banked into the tokens when the next board is read.
    void BankLastScore();
};

}  // namespace tarnwick
