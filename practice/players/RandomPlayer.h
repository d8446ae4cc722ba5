#pragma once

#include <cstdint>

#include "practice/players/GamePlayer.h"
#include "table/DealRandom.h"

namespace tarnwick {

// A baseline: each turn one of LegalActions, every one equally likely. Its numbers come from
// DealRandom seeded with the deal's seed mixed with RandomPlayer::SeedMix, so the player's
// choices repeat with the deal but do not follow the shuffle's own sequence.
class RandomPlayer : public GamePlayer {
  public:
    static constexpr std::uint64_t SeedMix = 0x5241'4E44'4F4D'5031;  // "RANDOMP1"

    explicit RandomPlayer(std::uint64_t dealSeed) : random(dealSeed ^ SeedMix) {}

    GameAction NextAction(const PracticeGame& game) override;

  private:
    DealRandom random;
};

}  // namespace tarnwick
