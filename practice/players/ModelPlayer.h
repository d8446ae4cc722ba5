#pragma once

#include "practice/players/GamePlayer.h"

namespace tarnwick {

// The assistant's own choice of play, made on the engine's position instead of a reading of
// the screen: hint selection's first play; when it chooses no play (only the stock, the
// button on the stock area or nothing), a deal from the stock. Its probe starts afresh each
// time: the engine has no Undo and nothing records the plays clicked.
class ModelPlayer : public GamePlayer {
  public:
    GameAction NextAction(const PracticeGame& game) override;
};

}  // namespace tarnwick
