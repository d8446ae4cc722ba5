/*
 * Draws an index into the legal actions, so the game must still offer at least one.
 */
#include "practice/players/RandomPlayer.h"

#include <vector>

namespace tarnwick {

GameAction RandomPlayer::NextAction(const PracticeGame& game) {
    const std::vector<GameAction> actions = LegalActions(game);
    return actions[random.Below(static_cast<std::uint32_t>(actions.size()))];
}

}  // namespace tarnwick
