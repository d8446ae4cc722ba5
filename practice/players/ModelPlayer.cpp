#include "practice/players/ModelPlayer.h"

#include "assistant/HintChoice.h"

namespace tarnwick {

GameAction ModelPlayer::NextAction(const PracticeGame& game) {
    // A fresh probe each time: the engine has no Undo and nothing records clicked plays.
    ProbeState probe;
    const HintChoice choice =
        ChooseHint(game.Cards(), {.alternateLayout = game.IsAlternate(), .playMoves = true}, probe);
    if (!choice.moves.empty()) {
        const Move& first = choice.moves.front();
        if (first.isStarMove || first.clickY < GamePoints::LayoutClickLimitY) {
            return ActionOf(first);
        }
    }
    return ActionWithoutPlay(game);
}

}  // namespace tarnwick
