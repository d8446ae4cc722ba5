/*
 * Chooses by falling back: a rated play, then a star that opens a play, then whatever remains.
 */
#include "practice/players/GreedyPlayer.h"

#include <vector>

#include "game/MoveSearch.h"
#include "game/PlayRules.h"

namespace tarnwick {

namespace {

bool StarLeadsToPlay(const CardsData& cards) {
    // The star is spent on a copy, so the real game stays as it is.
    CardsData afterStar;
    afterStar.CopyFrom(cards);
    afterStar.UseStar();
    std::vector<Move> plays;
    return ListPlayableMoves(afterStar, plays) > 0;
}

}  // namespace

GameAction GreedyPlayer::NextAction(const PracticeGame& game) {
    std::vector<Move> line;
    // The result is tested first, as front needs a non-empty line.
    if (SearchLine(game.Cards(), line, 0).result > 0 && !line.front().isStarMove) {
        return ActionOf(line.front());
    }
    if (game.StarPileActive() && StarLeadsToPlay(game.Cards())) {
        return {ActionKind::SpendStar};
    }
    return ActionWithoutPlay(game);
}

}  // namespace tarnwick
