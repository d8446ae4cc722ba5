/*
 * Opens a deal and runs the loop in which a player chooses and the engine applies.
 */
#include "practice/players/GamePlayer.h"

namespace tarnwick {

std::unique_ptr<PracticeGame> OpenGame(const TableDeal& deal) {
    auto game = std::make_unique<PracticeGame>(deal);
    Card dealt;
    game->OpenWaste(dealt);
    return game;
}

GameOutcome PlayOut(PracticeGame& game, GamePlayer& player) {
    GameOutcome outcome;
    while (!game.IsCleared() && !game.IsStuck()) {
        if (!ApplyAction(game, player.NextAction(game))) {
            // The refused action is not counted; the score is still taken from where play stopped.
            outcome.refused = true;
            break;
        }
        ++outcome.actions;
    }
    outcome.cleared = game.IsCleared();
    outcome.score = game.FinalScore();
    return outcome;
}

}  // namespace tarnwick
