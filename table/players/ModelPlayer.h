#pragma once

#include "table/players/GamePlayer.h"

namespace tarnwick {

// The assistant's own choice of play, made on the engine's position instead of a reading of
// the screen: the deepening of hint selection (the longest line of at most nine plays that
// is not made of stars alone, from the deepest search down) and its first move; without such
// a line, a deal from the stock. The probe of hint selection is left out: it needs Undo and
// the board's record of clicked plays.
class ModelPlayer : public GamePlayer {
  public:
    GameAction NextAction(const PracticeGame& game) override;
};

}  // namespace tarnwick
