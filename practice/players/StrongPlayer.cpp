/*
 * Fills in what the engine knows exactly, then turns the strong hint into an action.
 */
#include "practice/players/StrongPlayer.h"

#include "table/TableDeal.h"

namespace tarnwick {

GameAction StrongPlayer::NextAction(const PracticeGame& game) {
    // A copy, so the settings given at construction survive; the fields set below override theirs
    // every turn.
    StrongHintSettings known = settings;
    known.deck = TableDealRules(game.Layout()).deck;
    known.startingStars = PracticeGame::StartingStars;
    known.stockLeft = CountRange::Exactly(game.StockLeft());
    known.run = CountRange::Exactly(game.Run());
    const HintChoice choice = ChooseStrongHint(
        game.Cards(), {.alternateLayout = game.IsAlternate(), .playMoves = true}, known);
    return ActionOfHint(choice.moves, game);
}

}  // namespace tarnwick
