#pragma once

#include "practice/players/GamePlayer.h"

namespace tarnwick {

// A baseline that looks one play ahead on what the assistant would see: the play that the
// move search rates best on its own (a line of one play); without a play, a star when a play
// follows it; else a deal from the stock.
class GreedyPlayer : public GamePlayer {
  public:
    GameAction NextAction(const PracticeGame& game) override;
};

}  // namespace tarnwick
