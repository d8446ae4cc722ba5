#pragma once

#include "assistant/StrongHint.h"
#include "practice/players/GamePlayer.h"

namespace tarnwick {

// The assistant's strong strategy on the engine's position: ChooseStrongHint from what the
// screen shows, with the table's deck, the stock's count and the run, which a player knows
// by counting deals and plays; without a hint (only the stock in the alternate layout), a deal from
// the stock.
class StrongPlayer : public GamePlayer {
  public:
    explicit StrongPlayer(StrongHintSettings settings = {}) : settings(settings) {}

    GameAction NextAction(const PracticeGame& game) override;

  private:
    StrongHintSettings settings;
};

}  // namespace tarnwick
