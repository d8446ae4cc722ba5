#include "practice/players/ModelPlayer.h"

#include "assistant/HintChoice.h"

namespace tarnwick {

GameAction ModelPlayer::NextAction(const PracticeGame& game) {
    // A fresh probe each time: the engine has no Undo and nothing records clicked plays.
    ProbeState probe;
    const HintChoice choice =
        ChooseHint(game.Cards(), {.alternateLayout = game.IsAlternate(), .playMoves = true}, probe);
    return ActionOfHint(choice.moves, game);
}

}  // namespace tarnwick
